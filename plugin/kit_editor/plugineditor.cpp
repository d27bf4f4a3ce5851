/*
 * Wraps PluginGUI as a VST 3 plug-in view. The constructor loads the description and registers
 * with the VST3Plugin, attached opens the frame in the host's window, and removed and the
 * destructor close it. Sizes reach the host in whole device pixels from pixelRect, and zoom
 * changes return through setWindowFrameSize, which asks the host to resize. pluginTerminated cuts
 * the view off from the core but keeps it alive.
 */
#include "plugineditor.h"

#include <cmath>

#include "editorplatform.h"
#include "kit/pluginbase.h"
#include "kit/vst3plugin.h"

using namespace Steinberg;

namespace {
// Beyond this a content scale is taken for a host's mistake.
constexpr float kLargestContentScale = 8.0f;

// Rounds to the nearest pixel, halves away from zero: 412.5 gives 413.
int32 pixels(double size) { return static_cast<int32>(std::lround(size)); }
}  // namespace

PluginEditor::PluginEditor(const char* descriptionPath, PluginBase* core, IGUIPluginConnector* guiConnector,
                           IPluginHostConnector* /*hostConnector*/, VST3Plugin* plugin)
    : CPluginView(nullptr),
      gui_(std::make_unique<PluginGUI>(descriptionPath)),
      connector_(core, guiConnector),
      core_(core),
      plugin_(plugin) {
  // Registered first, so any zoom the editor applies reaches the host through this view.
  gui_->setGUIWindowFrame(this);
  rect = pixelRect();
  if (plugin_) {
    plugin_->addRef();
    plugin_->addEditor(this);
  }
}

PluginEditor::~PluginEditor() {
  gui_->close();
  if (plugin_) {
    plugin_->removeEditor(this);
    plugin_->release();
  }
}

void PluginEditor::pluginTerminated() {
  gui_->getTimer().stop();
  connector_.detach();
  core_ = nullptr;
}

ViewRect PluginEditor::pixelRect() const {
  if (gui_->getFrame()) {
    const VSTGUI::CPoint size = gui_->getPixelSize();
    return ViewRect(0, 0, pixels(size.x), pixels(size.y));
  }
  // Before the editor opens: the description's size at the plug-in's zoom.
  const VSTGUI::CPoint size = PluginGUI::editorBaseSize(gui_->getDescription());
  // Without a core, scale index 3 is used, which gives zoom 1.0; for example 800 x 600 at index 4
  // (zoom 1.25) and content scale 2 gives 2000 x 1500.
  const double zoom = PluginGUI::zoomForScaleIndex(core_ ? core_->parameterValue(PluginGUI::kScaleGuiId) : 3.0);
  const double scale = gui_->getContentScaleFactor();
  return ViewRect(0, 0, pixels(size.x * zoom * scale), pixels(size.y * zoom * scale));
}

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString type) {
  return editor_platform::windowType(type) != VSTGUI::PlatformType::kDefault ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString type) {
  const VSTGUI::PlatformType platform = editor_platform::windowType(type);
  if (platform == VSTGUI::PlatformType::kDefault || !parent || gui_->getFrame()) return kResultFalse;
  bool ok = false;
  const std::unique_ptr<VSTGUI::IPlatformFrameConfig> config = editor_platform::frameConfig(platform, plugFrame, ok);
  // A failed config or open is closed again, leaving no frame, so a later attach can try once
  // more.
  if (!ok || !openEditor(parent, platform, config.get())) {
    gui_->close();
    return kResultFalse;
  }
  return CPluginView::attached(parent, type);
}

bool PluginEditor::openEditor(void* parent, VSTGUI::PlatformType type, VSTGUI::IPlatformFrameConfig* config) {
  // After pluginTerminated the core is null, so the view cannot open again.
  if (!core_) return false;
  parameters_ = connector_.editorParameters();
  if (!gui_->open("Editor", parent, &parameters_, static_cast<int32_t>(type), &connector_, config)) return false;
  rect = pixelRect();
  return true;
}

tresult PLUGIN_API PluginEditor::removed() {
  gui_->close();
  return CPluginView::removed();
}

tresult PLUGIN_API PluginEditor::onSize(ViewRect* newSize) {
  if (!newSize) return kInvalidArgument;
  // The window follows the host, though only the zoom ever asks for a new size.
  if (VSTGUI::CFrame* frame = gui_->getFrame()) {
    if (VSTGUI::IPlatformFrame* window = frame->getPlatformFrame())
      window->setSize(VSTGUI::CRect(0, 0, newSize->getWidth(), newSize->getHeight()));
  }
  return CPluginView::onSize(newSize);
}

tresult PLUGIN_API PluginEditor::checkSizeConstraint(ViewRect* wanted) {
  if (!wanted) return kInvalidArgument;
  const ViewRect own = pixelRect();
  // The origin is kept and the extent replaced, so any resize the host proposes snaps back to the
  // editor's own size.
  wanted->right = wanted->left + own.getWidth();
  wanted->bottom = wanted->top + own.getHeight();
  return kResultTrue;
}

tresult PLUGIN_API PluginEditor::setContentScaleFactor(ScaleFactor factor) {
  if (!(factor > 0.0f) || factor > kLargestContentScale) return kInvalidArgument;
  if (static_cast<double>(factor) == gui_->getContentScaleFactor()) return kResultTrue;
  gui_->setContentScaleFactor(factor);
  const ViewRect wanted = pixelRect();
  setWindowFrameSize(0, 0, wanted.getWidth(), wanted.getHeight());
  return kResultTrue;
}

bool PluginEditor::setWindowFrameSize(double left, double top, double right, double bottom) {
  ViewRect wanted(0, 0, pixels(right - left), pixels(bottom - top));
  // An unchanged size is accepted without asking the host; rect changes even while detached, so
  // the next attach reports the new size.
  if (wanted.getWidth() == rect.getWidth() && wanted.getHeight() == rect.getHeight()) return true;
  rect = wanted;
  if (!plugFrame || !isAttached()) return true;
  return plugFrame->resizeView(this, &wanted) == kResultTrue;
}
