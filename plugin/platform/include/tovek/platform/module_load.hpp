// Load counting behind the module's entry and exit exports (one pair per system). The first
// load and the last unload run the hooks, which the editor's toolkit sets during static
// initialisation to start and stop itself.
#pragma once

namespace tovek::platform {

using ModuleHook = void (*)();

void set_module_hooks(ModuleHook on_first_load, ModuleHook on_last_unload);

// Called by the system's entry export with the module handle it was given (may be null).
// Returns true.
bool module_loaded(void* handle);
// Called by the system's exit export. False when there was no load to undo.
bool module_unloaded();

int module_load_count();
// The handle the last entry call passed, or null.
void* module_handle();

}  // namespace tovek::platform
