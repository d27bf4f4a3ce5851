// The module's own file on Windows: the handle DllMain keeps and the path read from it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovek::platform::windows {

// Room for the path with its terminating NUL; a longer path is not a usable path.
inline constexpr DWORD module_path_capacity = 2048;

// Kept by DllMain when the module is attached; null in a program that links the code directly.
extern HMODULE dll_instance;

// The module that holds this code: the kept handle, or the module found by a code address.
HMODULE own_module();

// UTF-8 form of a UTF-16 text; none for an empty text or one that is not valid UTF-16
// (a lone surrogate).
std::optional<std::string> utf8_from_wide(std::wstring_view wide);

// The module's file path read into a buffer of `capacity` UTF-16 units, as UTF-8; none when
// the call fails or the path (with its NUL) does not fit.
std::optional<std::string> module_file_path(HMODULE module, DWORD capacity = module_path_capacity);

}  // namespace tovek::platform::windows
