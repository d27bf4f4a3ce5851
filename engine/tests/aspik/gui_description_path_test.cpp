/*
 * Tests gui_description_path, which turns a plugin module path into the canonical path of
 * Contents/Resources/PluginGUI.uidesc in the same bundle, returned as a string the caller frees
 * with free_c_string. The fixture builds a real bundle tree in a fresh temporary folder and
 * records the expected path. Cases cover absolute, oddly spelled, relative and linked paths. Each
 * failing input must give null and log exactly one line naming the step that failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.hpp"
#include "tovek/engine.h"

namespace fs = std::filesystem;

namespace {

using quorlin_dsp::testing::CaptureLog;

// Copies the UTF-8 bytes one for one, so non-ASCII names reach the C function unchanged.
std::string utf8(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// Calls the function and takes ownership of its result; "<null>" for a null pointer.
std::string described(const std::string& module_path) {
  // The text is copied before free_c_string releases it.
  char* out = gui_description_path(module_path.c_str());
  if (out == nullptr) return "<null>";
  std::string copy = out;
  free_c_string(out);
  return copy;
}

// A bundle tree in a fresh temporary folder: <root>/Synth.vst3/Contents/<platform>/Synth.vst3
class GuiDescriptionPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // A time stamp plus an attempt counter; create_directory returns false for a folder that
    // already exists, so the loop moves on to the next suffix until it makes a new one.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0;; ++attempt) {
      root_ = fs::temp_directory_path() / ("tovek-bundle-" + std::to_string(stamp) + "-" + std::to_string(attempt));
      if (fs::create_directory(root_)) break;
    }
    // Canonical from the start, so expected_ matches the function's canonical output even if the
    // temporary folder is reached through links.
    root_ = fs::canonical(root_);
    contents_ = root_ / "Synth.vst3" / "Contents";
    fs::create_directories(contents_ / "x86_64-win");
    fs::create_directories(contents_ / "Resources");
    module_ = contents_ / "x86_64-win" / "Synth.vst3";
    // The module file must exist; the Missing.vst3 case shows a path that does not exist cannot be
    // canonicalized.
    std::ofstream(module_) << "module";
    expected_ = utf8(contents_ / "Resources" / "PluginGUI.uidesc");
  }
  // Restores the working folder the relative-path test changes, using error_code overloads so
  // teardown never throws.
  void TearDown() override {
    std::error_code ec;
    fs::current_path(saved_cwd_, ec);
    fs::remove_all(root_, ec);
  }

  // Symbolic links need privileges on some systems; those skip the case.
  bool link(const fs::path& target, const fs::path& at, bool directory) {
    std::error_code ec;
    if (directory) {
      fs::create_directory_symlink(target, at, ec);
    } else {
      fs::create_symlink(target, at, ec);
    }
    return !ec;
  }

  // Captured when the fixture is built, before any test moves the working folder.
  fs::path saved_cwd_ = fs::current_path();
  fs::path root_, contents_, module_;
  std::string expected_;
};

TEST_F(GuiDescriptionPath, AbsoluteModulePathGivesTheResourcesFile) { EXPECT_EQ(described(utf8(module_)), expected_); }

TEST_F(GuiDescriptionPath, AnySpellingGivesTheSameCanonicalPath) {
  const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
  // Covers "..", ".", a doubled separator and forward slashes.
  const std::vector<std::string> spellings = {
      utf8(contents_) + sep + "Resources" + sep + ".." + sep + "x86_64-win" + sep + "." + sep + "Synth.vst3",
      utf8(contents_) + sep + sep + "x86_64-win" + sep + "Synth.vst3",
      utf8(root_) + "/Synth.vst3/Contents/x86_64-win/Synth.vst3",
  };
  for (const std::string& s : spellings) EXPECT_EQ(described(s), expected_) << s;
}

// A relative module path resolves against the current working folder, both from above the bundle
// and through "..".
TEST_F(GuiDescriptionPath, RelativePathIsReadFromTheWorkingFolder) {
  fs::current_path(root_ / "Synth.vst3");
  EXPECT_EQ(described("Contents/x86_64-win/Synth.vst3"), expected_);
  fs::current_path(contents_ / "Resources");
  EXPECT_EQ(described("../x86_64-win/Synth.vst3"), expected_);
}

// A file link to the module from another folder, and a folder link to the whole bundle; both must
// lead back to the real bundle.
TEST_F(GuiDescriptionPath, SymbolicLinksAreResolved) {
  fs::create_directory(root_ / "elsewhere");
  if (!link(module_, root_ / "elsewhere" / "Linked.vst3", false) ||
      !link(root_ / "Synth.vst3", root_ / "Alias.vst3", true)) {
    GTEST_SKIP() << "symbolic links unavailable";
  }
  EXPECT_EQ(described(utf8(root_ / "elsewhere" / "Linked.vst3")), expected_);
  EXPECT_EQ(described(utf8(root_ / "Alias.vst3" / "Contents" / "x86_64-win" / "Synth.vst3")), expected_);
}

TEST_F(GuiDescriptionPath, PathsThatNameNoBundleGiveNull) {
  // A folder directly below the root: one component to pop, then nothing left.
  const fs::path top = fs::canonical(root_).root_path();
  // Looks for a folder directly below the filesystem root; an entry whose canonical path lies
  // elsewhere, such as a link pointing deeper, does not count.
  fs::path shallow;
  for (const fs::directory_entry& e : fs::directory_iterator(top, fs::directory_options::skip_permission_denied)) {
    std::error_code ec;
    const fs::path c = fs::canonical(e.path(), ec);
    if (!ec && c.parent_path() == top) {
      shallow = c;
      break;
    }
  }
  struct Case {
    std::string path;
    const char* why;
  };
  std::vector<Case> cases = {
      {utf8(root_ / "Synth.vst3" / "Contents" / "x86_64-win" / "Missing.vst3"), "unable to canonicalize exe path!"},
      {"", "unable to canonicalize exe path!"},
      {utf8(top), "unable to pop exe name off of exe path!"},
      {"\xFF\xFE/Synth.vst3", "module path is not valid UTF-8"},
      {utf8(module_) + "\xC3", "module path is not valid UTF-8"},
  };
  // Added only when such a folder exists, so on a root with none the case is not run.
  if (!shallow.empty()) cases.push_back({utf8(shallow), "unable to pop Contents dir off of exe path!"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh capture for each case, so the comparison sees only this call's records.
    CaptureLog log;
    EXPECT_EQ(described(c.path), "<null>");
    EXPECT_EQ(log.texts(), std::vector<std::string>{c.why});
  }
}

// Null input gives null without any log check.
TEST_F(GuiDescriptionPath, NullPointerGivesNull) { EXPECT_EQ(gui_description_path(nullptr), nullptr); }

#ifndef _WIN32
// A valid UTF-8 link whose target is not: the description path cannot be handed out as UTF-8.
TEST_F(GuiDescriptionPath, TargetThatIsNotUtf8GivesNull) {
  // Only where paths are plain bytes: the folder name holds a byte that is not valid UTF-8, so
  // after canonicalizing the link the result cannot be converted.
  const fs::path odd = root_ / std::string("bad\xFF.vst3");
  fs::create_directories(odd / "Contents" / "x86_64-win");
  std::ofstream(odd / "Contents" / "x86_64-win" / "Synth.vst3") << "module";
  if (!link(odd / "Contents" / "x86_64-win" / "Synth.vst3", root_ / "good.vst3", false)) {
    GTEST_SKIP() << "symbolic links unavailable";
  }
  CaptureLog log;
  EXPECT_EQ(described(utf8(root_ / "good.vst3")), "<null>");
  EXPECT_EQ(log.texts(), std::vector<std::string>{"unable to convert path to valid unicode"});
}
#endif

}  // namespace
