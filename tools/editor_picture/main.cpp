// Draws the plug-in's editor into a PNG, offscreen: the editor the plug-in opens in a host, on
// the plug-in's own parameters, drawn by the system's backend (cairo on Linux, GDI+ on
// Windows) without a window.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "headless_editor.hpp"
#include "pluginterfaces/vst/vsttypes.h"
#if defined(_WIN32)
#include "vstgui/win32/offscreen.h"
namespace backend = VSTGUI::Win32;
#else
#include "vstgui/cairo/offscreen.h"
namespace backend = VSTGUI::Cairo;
#endif

using namespace Steinberg;

namespace {
// Printed to stdout for -h or --help, and to stderr after the fault when the command line is
// wrong.
const char* const USAGE =
    "usage: tovek-editor-picture [-o OUT.png] [--zoom F] [--param ID=VALUE]... [--uidesc PATH]\n"
    "  -o        the picture to write (default editor.png)\n"
    "  --zoom    device pixels per unit, as on a HiDPI screen (above 0, at most 8; default 1)\n"
    "  --param   a parameter's actual value before the editor opens, by control id\n"
    "            (131077 is \"Scale GUI\": 0 tiny to 5 giant, 3 normal)\n"
    "  --uidesc  the editor description (default the repository's)\n"
    "  -h, --help  show this text\n";

// A wrong command line: what is wrong, then how it goes.
int usage_error(const std::string& what) {
  std::fprintf(stderr, "tovek-editor-picture: %s\n\n%s", what.c_str(), USAGE);
  return 2;
}

#if defined(_WIN32)
bool writePicture(const VSTGUI::Win32::Image& image, const std::string& path) { return backend::writePng(image, path); }
#else
bool writePicture(const VSTGUI::Cairo::ImageSurface& image, const std::string& path) {
  return backend::writePng(image.get(), path);
}
#endif

// A finite number and nothing after it.
bool number(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  // Empty text fails because end stays at text, "12abc" fails on its trailing 'a', and "inf" or
  // "nan" fail the finiteness check.
  return end != text && *end == '\0' && std::isfinite(value);
}
}  // namespace

int main(int argc, char** argv) {
  std::string out = "editor.png";
  std::string description = TOVEK_UIDESC_PATH;
  double zoom = 1.0;
  std::vector<std::pair<Vst::ParamID, double>> values;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Computed before the missing-value check, so an unknown last word is reported as unknown
    // rather than as lacking a value.
    const bool takes_value = arg == "-o" || arg == "--zoom" || arg == "--uidesc" || arg == "--param";
    if (arg == "-h" || arg == "--help") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (!takes_value) {
      return usage_error("unknown option " + arg);
    } else if (i + 1 >= argc) {
      return usage_error(arg + " needs a value");
    } else if (arg == "-o") {
      out = argv[++i];
    } else if (arg == "--zoom") {
      const std::string text = argv[++i];
      // Zero and negatives are rejected, and 8 itself is allowed.
      if (!number(text.c_str(), zoom) || !(zoom > 0.0) || zoom > 8.0) {
        return usage_error("bad zoom \"" + text + "\" (above 0, at most 8)");
      }
    } else if (arg == "--uidesc") {
      description = argv[++i];
    } else {
      const std::string setting = argv[++i];
      const auto equals = setting.find('=');
      double id = 0.0;
      double value = 0.0;
      if (equals == std::string::npos) return usage_error("--param needs ID=VALUE, got \"" + setting + "\"");
      // The id is parsed as a double so that negative, fractional and too-large ids are caught
      // before the cast; for example "3.5=1" fails the floor test, while strtod's "1e3=1" passes
      // as id 1000.
      if (!number(setting.substr(0, equals).c_str(), id) || id < 0 || id > 4294967295.0 || id != std::floor(id)) {
        return usage_error("bad control id in --param \"" + setting + "\"");
      }
      // The value is the text after the first '=', so "40=" fails on its empty value.
      if (!number(setting.substr(equals + 1).c_str(), value)) {
        return usage_error("bad value in --param \"" + setting + "\" (a finite number)");
      }
      values.emplace_back(static_cast<Vst::ParamID>(id), value);
    }
  }

  // Created only after the whole command line parsed, so a bad command line never starts the
  // plug-in.
  HeadlessEditor editor;
  if (!editor.ready()) {
    std::fprintf(stderr, "the plug-in did not initialise\n");
    return 1;
  }
  // Applied in command-line order before the editor opens, so the editor is built on these values
  // and a repeated id is applied last with its later value.
  for (const auto& [id, value] : values) {
    if (!editor.setParameter(id, value)) {
      std::fprintf(stderr, "no parameter %u\n", id);
      return 1;
    }
  }
  int status = 0;
  if (!editor.open(description)) {
    std::fprintf(stderr, "no editor from %s\n", description.c_str());
    status = 1;
  } else {
    // open succeeded here, so the editor exists and its frame is dereferenced directly.
    const auto image = backend::renderFrame(*editor.frame(), zoom);
    if (!writePicture(image, out)) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      status = 1;
    }
  }
  return status;
}
