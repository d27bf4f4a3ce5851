/*
 * Finds this module's own file on Windows. own_module takes the handle DllMain kept, or else asks
 * the system which module holds one of its code addresses. module_file_path reads that module's
 * UTF-16 path into a bounded buffer, and utf8_from_wide converts it. module_path therefore yields
 * none as soon as any step fails.
 */
#include "module_file.hpp"

#include <climits>

#include "tovek/platform/module_path.hpp"

namespace tovek::platform::windows {

HMODULE dll_instance = nullptr;

HMODULE own_module() {
  // This is set only inside an attached DLL; a program that links the code directly falls through
  // to the address lookup.
  if (dll_instance) return dll_instance;
  HMODULE module = nullptr;
  const auto address = reinterpret_cast<LPCWSTR>(reinterpret_cast<const void*>(&own_module));
  // UNCHANGED_REFCOUNT means the lookup takes no reference, so there is nothing to free
  // afterwards.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          address, &module)) {
    return nullptr;
  }
  return module;
}

std::optional<std::string> utf8_from_wide(std::wstring_view wide) {
  // The size limit keeps the length within the int that the conversion call takes.
  if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int length = static_cast<int>(wide.size());
  // WC_ERR_INVALID_CHARS: a lone surrogate fails instead of turning into U+FFFD.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr, 0, nullptr, nullptr);
  // The sizing pass above returns the byte count, for example 3 for L"abc", or 0 when it meets an
  // invalid unit.
  if (bytes <= 0) return std::nullopt;
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, utf8.data(), bytes, nullptr, nullptr) !=
      bytes) {
    return std::nullopt;
  }
  return utf8;
}

std::optional<std::string> module_file_path(HMODULE module, DWORD capacity) {
  if (!module || capacity == 0) return std::nullopt;
  std::wstring buffer(capacity, L'\0');
  const DWORD length = GetModuleFileNameW(module, buffer.data(), capacity);
  // A truncated path fills the whole buffer (and on older systems loses its NUL).
  if (length == 0 || length >= capacity) return std::nullopt;
  // This drops the unused tail so that the conversion sees only the path's units.
  buffer.resize(length);
  return utf8_from_wide(buffer);
}

}  // namespace tovek::platform::windows

namespace tovek::platform {

std::optional<std::string> module_path() { return windows::module_file_path(windows::own_module()); }

}  // namespace tovek::platform
