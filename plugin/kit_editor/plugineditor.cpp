#include "plugineditor.h"

#include "kit/pluginbase.h"

using namespace Steinberg;

namespace {
ViewRect editorRect(const PluginGUI& gui, const PluginBase* core) {
  const VSTGUI::CPoint size = PluginGUI::editorBaseSize(gui.getDescription());
  const double zoom = PluginGUI::zoomForScaleIndex(core ? core->parameterValue(PluginGUI::kScaleGuiId) : 3.0);
  return ViewRect(0, 0, static_cast<int32>(size.x * zoom), static_cast<int32>(size.y * zoom));
}
}  // namespace

PluginEditor::PluginEditor(const char* descriptionPath, PluginBase* core, IGUIPluginConnector* guiConnector,
                           IPluginHostConnector* /*hostConnector*/, VST3Plugin* /*plugin*/)
    : CPluginView(nullptr), gui_(std::make_unique<PluginGUI>(descriptionPath)), connector_(core, guiConnector) {
  rect = editorRect(*gui_, core);
}

PluginEditor::~PluginEditor() { gui_->close(); }

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString) { return kResultFalse; }

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString type) {
  if (isPlatformTypeSupported(type) != kResultTrue || !openEditor(parent)) return kResultFalse;
  return CPluginView::attached(parent, type);
}

bool PluginEditor::openEditor(void* parent) {
  parameters_ = connector_.editorParameters();
  if (!gui_->open("Editor", parent, &parameters_, 0, &connector_)) return false;
  if (const VSTGUI::CFrame* frame = gui_->getFrame()) {
    const VSTGUI::CRect& size = frame->getViewSize();
    rect = ViewRect(0, 0, static_cast<int32>(size.getWidth()), static_cast<int32>(size.getHeight()));
  }
  return true;
}

tresult PLUGIN_API PluginEditor::removed() {
  gui_->close();
  return CPluginView::removed();
}
