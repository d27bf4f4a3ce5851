// The module's entry and exit exports on Linux.
#include "tovek/platform/export.hpp"
#include "tovek/platform/module_load.hpp"

extern "C" {

TOVEK_EXPORT bool ModuleEntry(void* sharedLibraryHandle) { return tovek::platform::module_loaded(sharedLibraryHandle); }

TOVEK_EXPORT bool ModuleExit() { return tovek::platform::module_unloaded(); }
}
