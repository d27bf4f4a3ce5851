/*
 * Tests the Windows entry exports and the module path from inside a real loaded DLL. Before each
 * test, the fixture copies the probe module from beside the test program into a temporary bundle
 * tree whose folder name holds non-ASCII characters. It then loads the copy with LoadLibraryW, and
 * the tests call the probe's exports looked up by name. After each test the fixture frees the
 * module and removes the tree, so every test begins with a load count of 0.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using Flag = bool (*)();
using PathOf = int (*)(char*, int);
using Count = int (*)();
using Handle = void* (*)();

template <typename F>
F entry(HMODULE module, const char* name) {
  // GetProcAddress gives null for a missing name, and the tests check for that before calling.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string utf8(const fs::path& p) {
  // u8string yields char8_t; copying it byte by byte gives a std::string that compares directly
  // with the probe's UTF-8 output.
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// The probe module copied into a bundle-shaped tree below a folder whose name needs UTF-8's
// two-, three- and four-byte forms, then loaded as a host loads a plug-in.
class LoadedProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    std::wstring exe(32768, L'\0');
    // 32768 UTF-16 units covers the longest path Windows allows; the string is then cut to the
    // length the call returns.
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    const fs::path probe = fs::path(exe).parent_path() / L"platform_probe.dll";
    ASSERT_TRUE(fs::exists(probe)) << utf8(probe);

    root_ =
        fs::temp_directory_path() / (L"tovek-M\u00FCsik \u03A9 \U0001F3B9-" + std::to_wstring(GetCurrentProcessId()));
    const fs::path folder = root_ / L"Tovek.vst3" / L"Contents" / L"x86_64-win";
    fs::create_directories(folder);
    module_path_ = folder / L"Tovek.vst3";
    fs::copy_file(probe, module_path_, fs::copy_options::overwrite_existing);

    module_ = LoadLibraryW(module_path_.c_str());
    ASSERT_NE(module_, nullptr) << "LoadLibraryW failed: " << GetLastError();
  }

  void TearDown() override {
    if (module_) FreeLibrary(module_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_, module_path_;
  HMODULE module_ = nullptr;
};

TEST_F(LoadedProbe, ModulePathIsTheLoadedFileInUtf8) {
  const auto path_of = entry<PathOf>(module_, "probe_module_path");
  ASSERT_NE(path_of, nullptr);
  std::string path(4096, '\0');
  // The probe returns -1 when there is no path or the 4096-byte buffer is too small, and the next
  // check fails in that case.
  const int length = path_of(path.data(), static_cast<int>(path.size()));
  ASSERT_GT(length, 0);
  path.resize(static_cast<std::size_t>(length));
  EXPECT_EQ(path, utf8(module_path_));
}

TEST_F(LoadedProbe, InitDllAndExitDllCountLoadsAndKeepTheModuleHandle) {
  const auto init = entry<Flag>(module_, "InitDll");
  const auto exit = entry<Flag>(module_, "ExitDll");
  const auto count = entry<Count>(module_, "probe_load_count");
  const auto handle = entry<Handle>(module_, "probe_module_handle");
  ASSERT_TRUE(init && exit && count && handle);

  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(init());
  EXPECT_EQ(handle(), static_cast<void*>(module_));  // the handle DllMain was given
  EXPECT_TRUE(init());
  // Two loads with no unload between them leave the count at 2.
  EXPECT_EQ(count(), 2);
  EXPECT_TRUE(exit());
  EXPECT_TRUE(exit());
  EXPECT_EQ(count(), 0);
  EXPECT_FALSE(exit());  // nothing left to undo
  EXPECT_EQ(count(), 0);
}

}  // namespace
