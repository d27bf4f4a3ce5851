#pragma once
// Strings handed to the shell: allocated here, released only through free_c_string.
#include <string_view>

namespace tovek {

// A NUL-terminated copy, or nullptr when memory runs out.
char* new_c_string(std::string_view text) noexcept;

}  // namespace tovek
