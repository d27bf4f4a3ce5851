/*
 * Tests the Windows path helpers inside the test program itself, where dll_instance stays null, so
 * own_module falls back to the address lookup and finds the program's executable. The conversion
 * cases check that valid text converts whole and that a lone surrogate or an empty text gives
 * none. The capacity cases check the boundary at the path length plus its NUL.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tovek/platform/module_path.hpp"
#include "module_file.hpp"

namespace {

using tovek::platform::windows::module_file_path;
using tovek::platform::windows::own_module;
using tovek::platform::windows::utf8_from_wide;

std::wstring program_path() {
  std::wstring buffer(32768, L'\0');
  // The buffer is resized to the returned length, which excludes the NUL, so it matches what
  // module_file_path reads.
  buffer.resize(GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())));
  return buffer;
}

TEST(Utf8FromWide, ConvertsEveryCharacterOrNothing) {
  struct Case {
    std::wstring wide;
    std::optional<std::string> utf8;
  };
  const std::vector<Case> cases = {
      {L"C:\\Program Files\\Common Files\\VST3\\Tovek.vst3", "C:\\Program Files\\Common Files\\VST3\\Tovek.vst3"},
      // Two-, three- and four-byte forms; the last one is a surrogate pair in UTF-16.
      {L"D:\\M\u00FCsik\\\u03A9\u20AC\\\U0001F3B9.vst3",
       "D:\\M\xC3\xBCsik\\\xCE\xA9\xE2\x82\xAC\\\xF0\x9F\x8E\xB9.vst3"},
      {std::wstring(L"C:\\a") + wchar_t(0xD83C) + L"b", std::nullopt},  // lone high surrogate
      {std::wstring(L"C:\\") + wchar_t(0xDFB9), std::nullopt},          // lone low surrogate
      {L"", std::nullopt},
  };
  for (const Case& c : cases) {
    // The unit count in the message identifies which case failed.
    EXPECT_EQ(utf8_from_wide(c.wide), c.utf8) << c.wide.size() << " UTF-16 units";
  }
}

TEST(ModuleFilePath, WithoutAnAttachedModuleIsTheRunningProgram) {
  const auto path = tovek::platform::module_path();
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path, utf8_from_wide(program_path()));
}

TEST(ModuleFilePath, PathThatDoesNotFitWithItsNulGivesNone) {
  const auto length = static_cast<DWORD>(program_path().size());
  ASSERT_GT(length, 1u);
  // For example, a 40-unit path needs 41 units with its NUL: a capacity of 41 succeeds, while 40
  // is treated as truncated.
  EXPECT_EQ(module_file_path(own_module(), length + 1), utf8_from_wide(program_path()));
  EXPECT_EQ(module_file_path(own_module(), length), std::nullopt);
  EXPECT_EQ(module_file_path(own_module(), 1), std::nullopt);
  EXPECT_EQ(module_file_path(own_module(), 0), std::nullopt);
  // The default capacity applies here, so only the null handle makes this call fail.
  EXPECT_EQ(module_file_path(nullptr), std::nullopt);
}

}  // namespace
