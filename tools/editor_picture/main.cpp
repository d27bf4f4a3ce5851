// Draws the plug-in's editor into a PNG, offscreen: the editor the plug-in opens in a host, on
// the plug-in's own parameters, drawn by the system's backend (cairo on Linux, GDI+ on
// Windows) without a window.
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
int usage() {
  std::fprintf(stderr,
               "usage: tovek-editor-picture [-o OUT.png] [--zoom F] [--param ID=VALUE]... [--uidesc PATH]\n"
               "  -o        the picture to write (default editor.png)\n"
               "  --zoom    device pixels per unit, as on a HiDPI screen (default 1)\n"
               "  --param   a parameter's actual value before the editor opens, by control id\n"
               "            (131077 is \"Scale GUI\": 0 tiny to 5 giant, 3 normal)\n"
               "  --uidesc  the editor description (default the repository's)\n");
  return 2;
}

#if defined(_WIN32)
bool writePicture(const VSTGUI::Win32::Image& image, const std::string& path) { return backend::writePng(image, path); }
#else
bool writePicture(const VSTGUI::Cairo::ImageSurface& image, const std::string& path) {
  return backend::writePng(image.get(), path);
}
#endif

bool number(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0';
}
}  // namespace

int main(int argc, char** argv) {
  std::string out = "editor.png";
  std::string description = TOVEK_UIDESC_PATH;
  double zoom = 1.0;
  std::vector<std::pair<Vst::ParamID, double>> values;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "-o" && next) {
      out = argv[++i];
    } else if (arg == "--zoom" && next) {
      if (!number(argv[++i], zoom) || !(zoom > 0.0) || zoom > 8.0) return usage();
    } else if (arg == "--uidesc" && next) {
      description = argv[++i];
    } else if (arg == "--param" && next) {
      const std::string setting = argv[++i];
      const auto equals = setting.find('=');
      double id = 0.0;
      double value = 0.0;
      if (equals == std::string::npos || !number(setting.substr(0, equals).c_str(), id) ||
          !number(setting.substr(equals + 1).c_str(), value) || id < 0 || id > 4294967295.0)
        return usage();
      values.emplace_back(static_cast<Vst::ParamID>(id), value);
    } else {
      return usage();
    }
  }

  HeadlessEditor editor;
  if (!editor.ready()) {
    std::fprintf(stderr, "the plug-in did not initialise\n");
    return 1;
  }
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
    const auto image = backend::renderFrame(*editor.frame(), zoom);
    if (!writePicture(image, out)) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      status = 1;
    }
  }
  return status;
}
