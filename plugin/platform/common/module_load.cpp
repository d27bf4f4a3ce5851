#include "tovek/platform/module_load.hpp"

namespace tovek::platform {
namespace {
// Entry and exit run on the host's main thread, one at a time.
int load_count = 0;
void* handle_of_module = nullptr;
ModuleHook first_load_hook = nullptr;
ModuleHook last_unload_hook = nullptr;
}  // namespace

void set_module_hooks(ModuleHook on_first_load, ModuleHook on_last_unload) {
  first_load_hook = on_first_load;
  last_unload_hook = on_last_unload;
}

bool module_loaded(void* handle) {
  if (handle) handle_of_module = handle;
  if (++load_count == 1 && first_load_hook) first_load_hook();
  return true;
}

bool module_unloaded() {
  if (load_count <= 0) return false;
  if (--load_count == 0 && last_unload_hook) last_unload_hook();
  return true;
}

int module_load_count() { return load_count; }

void* module_handle() { return handle_of_module; }

}  // namespace tovek::platform
