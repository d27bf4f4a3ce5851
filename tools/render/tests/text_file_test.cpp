/*
 * Checks read_text_file. It returns a file's whole contents, and when it cannot read the path it
 * throws std::runtime_error with a message that starts with that path.
 */
#include "text_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tovek::render {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the temp directory, named after the test; TearDown removes
// it with everything in it.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             (std::string("tovek_text_file_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(TextFile, ReadsAWholeFile) {
  const std::string text(40000, 'x');
  // Binary mode writes the bytes unchanged, so the read must return them exactly.
  std::ofstream(folder / "score.txt", std::ios::binary) << text << "0 on 60\n";
  EXPECT_EQ(read_text_file((folder / "score.txt").string()), text + "0 on 60\n");
}

TEST_F(TextFile, FolderOrMissingFileIsRefused) {
  for (const fs::path& path : {folder, folder / "missing.score"}) {
    try {
      read_text_file(path.string());
      ADD_FAILURE() << path;
    } catch (const std::runtime_error& e) {
      // rfind from position 0 checks only that the message begins with the prefix; the reason
      // after it may be anything.
      EXPECT_EQ(std::string(e.what()).rfind("cannot read " + path.string() + ": ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace tovek::render
