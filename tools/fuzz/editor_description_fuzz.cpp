// Editor descriptions (the bundle's PluginGUI.uidesc, XML or JSON) as the plug-in's editor reads
// them: the view a host asks for is made from the file, its content built, hovered and clicked.
// Whatever the file holds, nothing may crash or trip a sanitizer, and the view's size is one a
// host can use.
#include "fuzz_support.hpp"

#include "kit/vst3plugin.h"
#include "plugincore.h"
#include "plugingui.h"
#include "plugineditor.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Steinberg;
using tovek_fuzz::require;

namespace {

VST3Plugin* plugin = nullptr;
std::string descriptionPath;

// A view size a host can be given: at least a pixel each way, inside the 32767 that window
// coordinates on X11 and Win32 hold.
void requireUsableSize(PluginEditor& editor, const char* when) {
  ViewRect rect;
  require(editor.getSize(&rect) == kResultOk, "getSize failed");
  tovek_fuzz::trace("%s: %d x %d", when, rect.getWidth(), rect.getHeight());
  constexpr int32 kLargest = 32767;
  require(rect.left == 0 && rect.top == 0, "the view does not start at its origin");
  require(rect.getWidth() >= 1 && rect.getHeight() >= 1 && rect.getWidth() <= kLargest && rect.getHeight() <= kLargest,
          "a view size no host can use");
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
      VSTGUI::CPoint where(area.left + area.getWidth() * (column + 0.5) / 4,
                           area.top + area.getHeight() * (row + 0.5) / 4);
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
  descriptionPath =
      std::string(folder && *folder ? folder : "/tmp") + "/tovek-fuzz-" + std::to_string(getpid()) + ".uidesc";
  std::atexit([] { std::remove(descriptionPath.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeDescription(data, size);

  auto* editor = new PluginEditor(descriptionPath.c_str(), plugin->getPluginCore(), plugin->getGuiPluginConnector(),
                                  plugin->getPluginHostConnector(), plugin);
  requireUsableSize(*editor, "before opening");
  if (editor->openEditor(nullptr)) {
    requireUsableSize(*editor, "open");
    if (VSTGUI::CFrame* frame = editor->getGUI()->getFrame()) hoverAndClick(*frame);
    editor->getGUI()->getTimer().fire();
  }
  editor->release();
  return 0;
}
