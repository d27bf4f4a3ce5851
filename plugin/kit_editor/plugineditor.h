#pragma once

#include <memory>
#include <vector>

#include "guiparameter.h"
#include "iguiwindowframe.h"
#include "kit/connectors.h"
#include "kiteditorconnector.h"
#include "plugingui.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/common/pluginview.h"

class IGUIPluginConnector;
class IPluginHostConnector;
class PluginBase;
class VST3Plugin;

// The editor as the host sees it: a VST 3 view around the editor controller. The description is
// loaded when the view is made; the content is built in a child window of the host's window
// when the host attaches the view, and taken down when it removes it. The size is the
// description's "Editor" size times the "Scale GUI" zoom and the host's content scale; only
// the zoom changes it, through the host.
class PluginEditor : public Steinberg::CPluginView,
                     public Steinberg::IPlugViewContentScaleSupport,
                     public IGUIWindowFrame,
                     public IWrapperEditor {
 public:
  PluginEditor(const char* descriptionPath, PluginBase* core, IGUIPluginConnector* guiConnector,
               IPluginHostConnector* hostConnector, VST3Plugin* plugin);
  ~PluginEditor() override;

  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API removed() SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API canResize() SMTG_OVERRIDE { return Steinberg::kResultFalse; }
  // Any size asked for becomes the editor's own.
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) SMTG_OVERRIDE;

  // IGUIWindowFrame: the editor's zoom changed; the host is asked to resize its window.
  bool setWindowFrameSize(double left, double top, double right, double bottom) override;

  // IWrapperEditor: the plug-in was terminated with the view alive. The view stays as the host
  // left it, refreshes no more and takes edits to nobody; it cannot be attached again.
  void pluginTerminated() override;

  // Builds the editor content in the parent window (headless without one); what attached does.
  bool openEditor(void* parent, VSTGUI::PlatformType type = VSTGUI::PlatformType::kDefault,
                  VSTGUI::IPlatformFrameConfig* config = nullptr);
  PluginGUI* getGUI() const { return gui_.get(); }

  OBJ_METHODS(PluginEditor, CPluginView)
  DEFINE_INTERFACES
  DEF_INTERFACE(IPlugViewContentScaleSupport)
  END_DEFINE_INTERFACES(CPluginView)
  REFCOUNT_METHODS(CPluginView)

 private:
  Steinberg::ViewRect pixelRect() const;

  std::unique_ptr<PluginGUI> gui_;
  KitEditorConnector connector_;
  std::vector<GuiParameter> parameters_;
  PluginBase* core_;
  // Held, as the SDK's editor views hold their controller: the plug-in outlives the view.
  VST3Plugin* plugin_;
};
