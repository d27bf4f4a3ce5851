/*
 * Owns a plug-in initialised with no host context and, on request, one editor built over its core
 * and connectors; values set beforehand are plain values converted to the plug-in's normalised
 * range.
 */
#include "headless_editor.hpp"

#include "kit/vst3plugin.h"
#include "plugincore.h"
#include "plugineditor.h"

using namespace Steinberg;

HeadlessEditor::HeadlessEditor() : plugin_(new VST3Plugin) { ready_ = plugin_->initialize(nullptr) == kResultOk; }

HeadlessEditor::~HeadlessEditor() {
  // The editor goes before the plug-in it was built on, and terminate only follows a successful
  // initialise.
  if (editor_) editor_->release();
  if (ready_) plugin_->terminate();
  plugin_->release();
}

bool HeadlessEditor::setParameter(Vst::ParamID id, double value) {
  if (!ready_ || !plugin_->getParameterObject(id)) return false;
  plugin_->setParamNormalized(id, plugin_->plainParamToNormalized(id, value));
  return true;
}

bool HeadlessEditor::open(const std::string& description) {
  if (!ready_ || editor_) return false;
  editor_ = new PluginEditor(description.c_str(), plugin_->getPluginCore(), plugin_->getGuiPluginConnector(),
                             plugin_->getPluginHostConnector(), plugin_);
  return editor_->openEditor(nullptr);
}

VSTGUI::CFrame* HeadlessEditor::frame() const { return editor_ ? editor_->getGUI()->getFrame() : nullptr; }
