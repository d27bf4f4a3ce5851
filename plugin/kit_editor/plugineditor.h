#pragma once

#include <memory>
#include <vector>

#include "guiparameter.h"
#include "kiteditorconnector.h"
#include "plugingui.h"
#include "public.sdk/source/common/pluginview.h"

class IGUIPluginConnector;
class IPluginHostConnector;
class PluginBase;
class VST3Plugin;

// The editor as the host sees it: a VST 3 view around the editor controller. The description is
// loaded when the view is made; the content is built when the host attaches it to a window.
// There is no drawing backend yet, so no window type is supported and hosts show their generic
// editor.
class PluginEditor : public Steinberg::CPluginView {
 public:
  PluginEditor(const char* descriptionPath, PluginBase* core, IGUIPluginConnector* guiConnector,
               IPluginHostConnector* hostConnector, VST3Plugin* plugin);
  ~PluginEditor() override;

  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API removed() SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API canResize() SMTG_OVERRIDE { return Steinberg::kResultFalse; }

  // Builds the editor content in the parent window; what attached does for a supported window.
  bool openEditor(void* parent);
  PluginGUI* getGUI() const { return gui_.get(); }

 private:
  std::unique_ptr<PluginGUI> gui_;
  KitEditorConnector connector_;
  std::vector<GuiParameter> parameters_;
};
