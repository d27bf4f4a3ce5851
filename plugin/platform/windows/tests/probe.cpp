// Reports what the platform layer sees from inside a loaded module.
#include <windows.h>

#include <cstring>

#include "tovek/platform/module_load.hpp"
#include "tovek/platform/module_path.hpp"

extern "C" {

// Length of the module path written to `out`, or -1 for no path or no room.
__declspec(dllexport) int probe_module_path(char* out, int capacity) {
  const auto path = tovek::platform::module_path();
  if (!path || capacity < 0 || path->size() >= static_cast<std::size_t>(capacity)) return -1;
  std::memcpy(out, path->c_str(), path->size() + 1);
  return static_cast<int>(path->size());
}

__declspec(dllexport) int probe_load_count() { return tovek::platform::module_load_count(); }

__declspec(dllexport) void* probe_module_handle() { return tovek::platform::module_handle(); }
}
