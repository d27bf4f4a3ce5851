// The module as a file: what it exports and what it needs from the system.
#include "plugin_instance.hpp"
#include "plugin_module.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace test_host {
namespace {

#if defined(_WIN32) || defined(TOVEK_SANITIZED)
// When false, the readelf checks below skip instead of failing.
constexpr bool kCheckable = false;  // another file format, or sanitizer runtimes linked in
#else
constexpr bool kCheckable = true;
#endif

// Runs a shell command and returns all of its standard output, read in 4096-byte chunks until
// fread returns 0. It returns an empty string if the pipe cannot open, and always on Windows. The
// exit status is not checked.
std::string run(const std::string& command) {
  std::string output;
#if !defined(_WIN32)
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    pclose(pipe);
  }
#else
  (void)command;
#endif
  return output;
}

// Splits each row of readelf's dynamic symbol table into eight columns. It skips short rows, the
// header (type "Type"), undefined imports (UND), and local and section symbols. It cuts any
// version suffix, so name@VERSION becomes name.
std::set<std::string> definedDynamicSymbols() {
  std::set<std::string> names;
  std::istringstream lines(run("readelf -W --dyn-syms '" + bundleModulePath() + "' 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string num, value, size, type, bind, vis, ndx, name;
    if (!(fields >> num >> value >> size >> type >> bind >> vis >> ndx >> name)) continue;
    if (type == "Type" || ndx == "UND" || bind == "LOCAL" || type == "SECTION") continue;
    names.insert(name.substr(0, name.find('@')));
  }
  return names;
}

// Keeps the text between the brackets of each NEEDED entry, so "Shared library: [libc.so.6]" gives
// libc.so.6.
std::set<std::string> neededLibraries() {
  std::set<std::string> names;
  std::istringstream lines(run("readelf -W -d '" + bundleModulePath() + "' 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("(NEEDED)") == std::string::npos) continue;
    const auto open = line.find('['), close = line.find(']');
    if (open != std::string::npos && close > open) names.insert(line.substr(open + 1, close - open - 1));
  }
  return names;
}

TEST(ModuleFile, ExportsOnlyTheEntryPointsAndTheFactory) {
  // command -v prints nothing when readelf is not on the path.
  if (!kCheckable || run("command -v readelf").empty()) GTEST_SKIP() << "readelf checks an ELF module only";
  EXPECT_EQ(definedDynamicSymbols(), (std::set<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

TEST(ModuleFile, NeedsTheCRuntimeAndTheDesktopsDrawingLibrariesOnly) {
  if (!kCheckable || run("command -v readelf").empty()) GTEST_SKIP() << "readelf checks an ELF module only";
  // The C++ runtime is linked in; the editor draws with cairo on an X connection (xcb), which
  // every Linux desktop has.
  const std::set<std::string> allowed = {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2", "libcairo.so.2",
                                         "libxcb.so.1"};
  // Exact equality, so an extra library and a missing one both fail.
  EXPECT_EQ(neededLibraries(), allowed);
}

TEST(ModuleFile, LiesInItsBundleBesideTheResourcesFolder) {
  const std::filesystem::path module = bundleModulePath();
  ASSERT_TRUE(std::filesystem::is_regular_file(module));
  // Two levels above the module file lies the bundle's Contents folder, with the bundle folder
  // above it.
  const std::filesystem::path contents = module.parent_path().parent_path();
  EXPECT_EQ(contents.filename(), "Contents");
  EXPECT_EQ(contents.parent_path().filename(), "Tovek.vst3");
  EXPECT_EQ(module.stem(), "Tovek");
  EXPECT_TRUE(std::filesystem::is_directory(contents / "Resources"));
}

// Calls the entry and exit functions once more on a module that sharedModule() already holds. The
// platform decides which pair is used and how the entry is called. Afterwards the factory must
// still serve its one class.
TEST(ModuleFile, EntryAndExitCountLoads) {
#if defined(_WIN32)
  using Entry = bool(PLUGIN_API*)();
#else
  using Entry = bool (*)(void*);
#endif
  using Exit = bool(PLUGIN_API*)();
  PluginModule& module = sharedModule();
  ASSERT_TRUE(module.ok()) << module.error();
#if defined(_WIN32)
  auto entry = reinterpret_cast<Entry>(module.symbol("InitDll"));
  auto exitModule = reinterpret_cast<Exit>(module.symbol("ExitDll"));
  ASSERT_TRUE(entry && exitModule);
  EXPECT_TRUE(entry());
#else
  auto entry = reinterpret_cast<Entry>(module.symbol("ModuleEntry"));
  auto exitModule = reinterpret_cast<Exit>(module.symbol("ModuleExit"));
  ASSERT_TRUE(entry && exitModule);
  EXPECT_TRUE(entry(nullptr));
#endif
  // The second load's exit leaves the module loaded and working.
  EXPECT_TRUE(exitModule());
  Steinberg::IPluginFactory* factory = module.factory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->countClasses(), 1);
  factory->release();
}

}  // namespace
}  // namespace test_host
