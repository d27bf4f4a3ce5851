/*
 * Converts UTF-8 to UTF-16 in two passes: the first call measures, and the second fills a string
 * of that length. Empty input, input too long for an int, or a failed measure gives an empty
 * string.
 */
#include "textconversion.h"

#include <climits>

#include <windows.h>

namespace VSTGUI::Win32 {

std::wstring widen(const std::string& text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), needed);
  return wide;
}

}  // namespace VSTGUI::Win32
