// Where the editor's layout lives: Contents/Resources/PluginGUI.uidesc of the bundle whose
// platform folder holds the module. Every failure yields a null pointer, never a stop: the
// caller is a plug-in inside a host.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "aspik/c_string.hpp"
#include "quorlin_dsp/util/log.hpp"
#include "tovek/engine.h"
#include "util/utf8.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* TARGET = "tovek::aspik";

char* fail(const char* why) {
  QDSP_INFO(TARGET, why);
  return nullptr;
}

// Drops the last component; false when only the root (or nothing) is left.
bool pop(fs::path& p) {
  if (!p.has_relative_path()) return false;
  p = p.parent_path();
  return true;
}

char* description_path(std::string_view module_path) {
  if (!tovek::is_valid_utf8(module_path)) return fail("module path is not valid UTF-8");
  // char8_t input is read as UTF-8 on every platform (Windows converts it to UTF-16).
  const auto* first = reinterpret_cast<const char8_t*>(module_path.data());
  const fs::path given(first, first + module_path.size());

  std::error_code ec;
  fs::path path = fs::canonical(given, ec);
  if (ec || path.empty()) return fail("unable to canonicalize exe path!");
  if (!pop(path)) return fail("unable to pop exe name off of exe path!");
  if (!pop(path)) return fail("unable to pop Contents dir off of exe path!");
  path /= "Resources";
  path /= "PluginGUI.uidesc";

  std::u8string utf8;
  try {
    utf8 = path.u8string();
  } catch (const std::system_error&) {
    return fail("unable to convert path to valid unicode");
  }
  const std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
  if (!tovek::is_valid_utf8(bytes)) return fail("unable to convert path to valid unicode");
  if (bytes.find('\0') != std::string_view::npos) return fail("unable to convert path bytes to CString!");
  return tovek::new_c_string(bytes);
}

}  // namespace

extern "C" char* gui_description_path(const char* module_path) {
  try {
    if (module_path == nullptr) return fail("module path is null");
    return description_path(module_path);
  } catch (...) {
    // Out of memory, or a file-system error reported by exception despite the error code.
    return nullptr;
  }
}
