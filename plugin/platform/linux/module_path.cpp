#include "tovek/platform/module_path.hpp"

#include <dlfcn.h>

namespace tovek::platform {

std::optional<std::string> module_path() {
  Dl_info info{};
  // Any address inside this module names the module.
  if (dladdr(reinterpret_cast<const void*>(&module_path), &info) == 0 || !info.dli_fname || !*info.dli_fname) {
    return std::nullopt;
  }
  return std::string(info.dli_fname);
}

}  // namespace tovek::platform
