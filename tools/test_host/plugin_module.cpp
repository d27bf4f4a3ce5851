/*
 * Loads the plug-in module file, calls its platform's entry export and reaches the factory through
 * the exported GetPluginFactory lookup. The constructor stops at the first failure and leaves its
 * reason in loadError. The destructor calls the exit export only when the entry call succeeded, so
 * a module whose entry was missing or failed is never exited.
 */
#include "plugin_module.hpp"

namespace test_host {

namespace {
#if defined(_WIN32)
using EntryFunction = bool(PLUGIN_API*)();
constexpr const char* kEntryName = "InitDll";
constexpr const char* kExitName = "ExitDll";
#else
using EntryFunction = bool (*)(void*);
constexpr const char* kEntryName = "ModuleEntry";
constexpr const char* kExitName = "ModuleExit";
#endif
using ExitFunction = bool(PLUGIN_API*)();
using FactoryFunction = Steinberg::IPluginFactory*(PLUGIN_API*)();
}  // namespace

std::string bundleModulePath() { return TOVEK_MODULE_PATH; }

PluginModule::PluginModule(const std::string& path) {
  library = SharedLibrary::open(path, loadError);
  if (!library) return;
  auto entry = reinterpret_cast<EntryFunction>(library->symbol(kEntryName));
  if (!entry) {
    loadError = std::string("no export ") + kEntryName;
    return;
  }
#if defined(_WIN32)
  entered = entry();
#else
  // Outside Windows the entry export is handed the library's native handle.
  entered = entry(library->nativeHandle());
#endif
  if (!entered) loadError = std::string(kEntryName) + " failed";
}

PluginModule::~PluginModule() {
  if (entered) {
    if (auto exitModule = reinterpret_cast<ExitFunction>(library->symbol(kExitName))) exitModule();
  }
}

Steinberg::IPluginFactory* PluginModule::factory() const {
  auto getFactory = reinterpret_cast<FactoryFunction>(symbol("GetPluginFactory"));
  return getFactory ? getFactory() : nullptr;
}

}  // namespace test_host
