#pragma once

#include <string>

namespace VSTGUI::Win32 {

// UTF-8 to UTF-16 for the system's text functions; invalid sequences become U+FFFD.
std::wstring widen(const std::string& text);

}  // namespace VSTGUI::Win32
