// The plug-in's editor opened without a window, on the plug-in's own parameters, as a host
// would open it: what the picture tool draws.
#pragma once

#include <string>

#include "pluginterfaces/vst/vsttypes.h"

class PluginEditor;
class VST3Plugin;

namespace VSTGUI {
class CFrame;
}

class HeadlessEditor {
 public:
  HeadlessEditor();
  ~HeadlessEditor();
  HeadlessEditor(const HeadlessEditor&) = delete;
  HeadlessEditor& operator=(const HeadlessEditor&) = delete;

  // False when the plug-in did not initialise.
  bool ready() const { return ready_; }
  // Sets a parameter's actual value by control id before the editor opens; false when the
  // plug-in has no such parameter.
  bool setParameter(Steinberg::Vst::ParamID id, double value);
  // Builds the editor from the description; false when it cannot.
  bool open(const std::string& description);
  // The open editor's frame, or none.
  VSTGUI::CFrame* frame() const;

 private:
  VST3Plugin* plugin_;
  PluginEditor* editor_ = nullptr;
  bool ready_ = false;
};
