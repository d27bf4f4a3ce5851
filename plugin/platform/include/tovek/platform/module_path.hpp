// Where this module lives on disk.
#pragma once

#include <optional>
#include <string>

namespace tovek::platform {

// UTF-8 path of the loaded module file that contains this code; empty when the system
// cannot tell.
std::optional<std::string> module_path();

}  // namespace tovek::platform
