// The editor request: the editor is built on the UI description in the bundle's Resources folder.
#include <cstring>
#include <optional>
#include <string>

#include "kit/vst3plugin.h"
#include "plugincore.h"
#include "plugineditor.h"
#include "tovek/engine.h"
#include "tovek/platform/module_path.hpp"

using namespace Steinberg;

IPlugView* PLUGIN_API VST3Plugin::createView(FIDString name) {
  if (!pluginCore) return nullptr;
  if (!name || std::strcmp(name, "editor") != 0) return nullptr;
  const std::optional<std::string> module = tovek::platform::module_path();
  if (!module) return nullptr;
  char* path = gui_description_path(module->c_str());
  if (!path) return nullptr;  // no path: no editor, and nothing to release
  auto* editor = new PluginEditor(path, pluginCore, guiPluginConnector.get(), pluginHostConnector.get(), this);
  free_c_string(path);
  // Nothing can be built without a description.
  if (!editor->getGUI()->hasDescription()) {
    editor->release();
    return nullptr;
  }
  return editor;
}
