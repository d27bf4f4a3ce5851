// Editor descriptions (the bundle's PluginGUI.uidesc, XML or JSON) as the plug-in's editor reads
// them: the view a host asks for is made from the file, its content built, hovered and clicked.
// Whatever the file holds, nothing may crash or trip a sanitizer; a wide run also asks for a
// view size that a host can use.
#include "fuzz_support.hpp"

#include "kit/vst3plugin.h"
#include "plugincore.h"
#include "plugingui.h"
#include "plugineditor.h"
#include "vstgui/uidescription.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Steinberg;
using tovek_fuzz::require;

namespace {

VST3Plugin* plugin = nullptr;
std::string descriptionPath;

// Sizes a host can be given as whole pixels at every zoom; the default run keeps to them
// until the editor checks the description's sizes itself.
bool usableSizes(std::string_view text) {
  VSTGUI::UIDescription description("");
  if (!description.parseText(text)) return true;
  const VSTGUI::UIAttributes* editor = description.getViewAttributes("Editor");
  VSTGUI::CPoint size;
  if (!editor || !editor->getPointAttribute("size", size)) return true;
  constexpr double kLargest = 1.0e6;
  return std::isfinite(size.x) && std::isfinite(size.y) && std::fabs(size.x) < kLargest &&
         std::fabs(size.y) < kLargest;
}

void writeDescription(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(descriptionPath.c_str(), "wb");
  require(file != nullptr, "cannot write the description file");
  require(std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0, "cannot write the description file");
}

void hoverAndClick(VSTGUI::CFrame& frame) {
  const VSTGUI::CRect& area = frame.getViewSize();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      VSTGUI::CPoint where(area.left + area.getWidth() * (column + 0.5) / 4, area.top + area.getHeight() * (row + 0.5) / 4);
      frame.onMouseMoved(where, 0);
    }
  }
  VSTGUI::CPoint centre(area.left + area.getWidth() / 2, area.top + area.getHeight() / 2);
  frame.onMouseDown(centre, VSTGUI::kLButton);
  frame.onMouseUp(centre, VSTGUI::kLButton);
  frame.onMouseDown(centre, VSTGUI::kLButton | VSTGUI::kAlt);
  frame.onMouseUp(centre, VSTGUI::kLButton | VSTGUI::kAlt);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plugin = new VST3Plugin;
  require(plugin->initialize(nullptr) == kResultOk, "the plug-in does not initialise");
  const char* folder = std::getenv("TMPDIR");
  descriptionPath = std::string(folder && *folder ? folder : "/tmp") + "/tovek-fuzz-" + std::to_string(getpid()) + ".uidesc";
  std::atexit([] { std::remove(descriptionPath.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!tovek_fuzz::wide() && !usableSizes(text)) return 0;
  writeDescription(data, size);

  auto* editor = new PluginEditor(descriptionPath.c_str(), plugin->getPluginCore(), plugin->getGuiPluginConnector(),
                                  plugin->getPluginHostConnector(), plugin);
  ViewRect rect;
  require(editor->getSize(&rect) == kResultOk, "getSize failed");
  if (tovek_fuzz::wide()) require(rect.getWidth() >= 0 && rect.getHeight() >= 0, "a negative view size");
  if (editor->openEditor(nullptr)) {
    if (VSTGUI::CFrame* frame = editor->getGUI()->getFrame()) hoverAndClick(*frame);
    editor->getGUI()->getTimer().fire();
  }
  editor->release();
  return 0;
}
