/*
 * The editor controller. open loads the content from the description, and each tag gets one
 * TagBinding that ties its controls to the editor's copy of the parameter. Control edits flow from
 * valueChanged through the binding to the connector in actual values, and the timer's
 * refreshFromPlugin brings plug-in values back into bindings whose controls are idle. The Scale
 * GUI parameter drives zoom, which resizes the frame and, through the window frame, the host's
 * window. close undoes open: it ends drags, tells the plug-in, then drops the frame and the
 * bindings.
 */
#include "plugingui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "icustomview.h"
#include "tovek/engine.h"

using namespace VSTGUI;

namespace {
constexpr uint32_t kOpenTimerMs = 50;
// The timer is built stopped with this period; open switches it to kOpenTimerMs before starting
// it.
constexpr uint32_t kConstructTimerMs = 100;
constexpr uint32_t kTooltipDelayMs = 1000;

// "x, y" with two decimal integers, as the kit writes origins and sizes.
bool integerPoint(const UIAttributes& attributes, const char* name, CPoint& point) {
  const std::string* text = attributes.getAttributeValue(name);
  if (!text) return false;
  const auto comma = text->find(',');
  if (comma == std::string::npos) return false;
  int32_t x = 0;
  int32_t y = 0;
  // A missing comma or an unparsable half returns false and leaves point untouched, so createView
  // makes no view.
  if (!parseInteger(text->substr(0, comma), x) || !parseInteger(text->substr(comma + 1), y)) return false;
  point = {static_cast<CCoord>(x), static_cast<CCoord>(y)};
  return true;
}
}  // namespace

PluginGUI::PluginGUI(const char* descriptionPath)
    : timer_([this](CVSTGUITimer*) { refreshFromPlugin(); }, kConstructTimerMs, false) {
  log_ffi_message("PluginGUI ctor");
  descriptionPath_ = descriptionPath ? descriptionPath : "";
  if (descriptionPath) {
    description_ = std::make_unique<UIDescription>(descriptionPath_);
    // A description that fails to parse is dropped, so open builds nothing and editorBaseSize
    // falls back to its fixed size.
    if (!description_->parse()) {
      const std::string why = "UI description not loaded: " + description_->getParseError();
      log_ffi_message(why.c_str());
      description_.reset();
    }
  }
}

PluginGUI::~PluginGUI() { close(); }

bool PluginGUI::open(const char* viewName, void* parent, const std::vector<GuiParameter>* pluginParameters,
                     int32_t platformType, IEditorConnector* connector, IPlatformFrameConfig* config) {
  log_ffi_message("PluginGUI open");
  if (frame_) close();
  connector_ = connector;
  viewName_ = viewName ? viewName : "";
  if (!pluginParameters) return false;

  // The editor keeps its own heap copies, so pointers to them stay valid for the bindings and the
  // display lambdas while the vector grows.
  parameters_.clear();
  for (const GuiParameter& p : *pluginParameters) parameters_.push_back(std::make_unique<GuiParameter>(p));
  // The editor-only Preset switch is added so controls can bind to it; its edits never reach the
  // plug-in.
  parameters_.push_back(std::make_unique<GuiParameter>(
      GuiParameter::stringList(kPresetId, "Preset", "SWITCH_OFF,SWITCH_ON", "SWITCH_OFF", true)));

  // Building needs a description; without one the editor stays empty.
  if (!description_) return false;

  UIAttributes* settings = description_->getCustomAttributes("Settings", true);
  knobMode_ = 0;
  // A missing attribute leaves knobMode_ at 0; passing true creates the attribute group if the
  // description lacks it.
  settings->getIntegerAttribute("KnobAction", knobMode_);
  UIAttributes* editController = description_->getCustomAttributes("UIEditController", true);
  editController->getPointAttribute("EditorSize", descriptionEditorSize_);
  const CPoint base = editorBaseSize(description_.get());
  baseWidth_ = static_cast<float>(base.x);
  baseHeight_ = static_cast<float>(base.y);
  // The zoom comes from the Scale GUI copy, that is, the plug-in's value when the copies were
  // made.
  if (const GuiParameter* scale = findParameter(kScaleGuiId)) zoomFactor_ = zoomForScaleIndex(scale->getValue());

  // The frame starts at the base size times the zoom: 800 x 600 at zoom 0.85 gives 680 x 510.
  frame_ = std::make_unique<CFrame>(CRect(0, 0, baseWidth_ * zoomFactor_, baseHeight_ * zoomFactor_));
  frame_->setScaleFactor(contentScale_);
  if (!frame_->open(parent, static_cast<PlatformType>(platformType), config)) {
    frame_.reset();
    return false;
  }
  frame_->setKnobMode(knobMode_);
  frame_->setZoom(zoomFactor_);
  frame_->registerMouseObserver(this);
  frame_->registerViewAddedRemovedObserver(this);
  frame_->enableTooltips(true, kTooltipDelayMs);
  descriptionEditing_ = false;

  CView* content = description_->createView(viewName_, this);
  // A missing template returns false with the frame still open; the caller closes it.
  if (!content) return false;
  // The host gets the frame's size as whole pixels: a template no window can take gets the base size.
  if (!isUsableEditorSize(content->getViewSize().getSize())) content->setViewSize(CRect(0, 0, baseWidth_, baseHeight_));
  const CRect& size = content->getViewSize();
  frame_->setSize(size.getWidth() * zoomFactor_, size.getHeight() * zoomFactor_);
  frame_->addView(content);

  timer_.setFireTime(kOpenTimerMs);
  timer_.start();
  if (connector_) connector_->guiDidOpen();
  return true;
}

void PluginGUI::close() {
  timer_.stop();
  // A drag cut short by the editor closing still ends its gesture with the host (which is not
  // asked for a new size as the editor goes).
  IGUIWindowFrame* windowFrame = std::exchange(windowFrame_, nullptr);
  // endEdit repeats until the control stops editing, so each begun gesture gets its end.
  for (auto& [tag, binding] : bindings_) {
    for (CControl* control : binding->getControls()) {
      while (control->isEditing()) control->endEdit();
    }
  }
  // Restored so that after a later open, zoom changes resize the host window again.
  windowFrame_ = windowFrame;
  if (connector_) {
    for (ICustomView* view : customViews_) connector_->deRegisterCustomView(view);
    // Sent only while a frame exists, since it pairs with the open notice.
    if (frame_) connector_->guiWillClose();
  }
  customViews_.clear();
  if (frame_) {
    frame_->unregisterMouseObserver(this);
    frame_->unregisterViewAddedRemovedObserver(this);
    frame_.reset();
  }
  bindings_.clear();
}

GuiParameter* PluginGUI::findParameter(int32_t tag) const {
  for (const auto& p : parameters_) {
    if (p->getControlID() == tag) return p.get();
  }
  return nullptr;
}

TagBinding* PluginGUI::findTagBinding(int32_t tag) const {
  const auto it = bindings_.find(tag);
  return it == bindings_.end() ? nullptr : it->second.get();
}

bool PluginGUI::isPluginParameter(int32_t tag) const {
  const GuiParameter* p = findParameter(tag);
  return p && !p->isEditorOnly();
}

double PluginGUI::zoomForScaleIndex(double index) {
  static constexpr double kZoom[] = {0.65, 0.75, 0.85, 1.0, 1.25, 1.5};
  if (std::isnan(index)) return 1.0;
  // The index is rounded and clamped to 0..5: 4.4 gives 1.25, 7 gives 1.5, -1 gives 0.65; NaN
  // gives 1.0 above.
  const auto i = static_cast<std::size_t>(std::clamp(std::round(index), 0.0, 5.0));
  return kZoom[i];
}

bool PluginGUI::isUsableEditorSize(const CPoint& size) {
  return size.x >= 1.0 && size.x <= kMaxEditorSide && size.y >= 1.0 && size.y <= kMaxEditorSide;
}

CPoint PluginGUI::editorBaseSize(const UIDescription* description) {
  CPoint size;
  const UIAttributes* editor = description ? description->getViewAttributes("Editor") : nullptr;
  // No description, no size attribute, or a side outside 1..kMaxEditorSide gives the fallback
  // size.
  if (editor && editor->getPointAttribute("size", size) && isUsableEditorSize(size)) return size;
  return {kFallbackWidth, kFallbackHeight};
}

void PluginGUI::applyZoom(double scaleIndex) {
  const double zoom = zoomForScaleIndex(scaleIndex);
  // Skips only when the zoom is unchanged and the frame already shows it; without a frame the zoom
  // is stored for the next open.
  if (zoom == zoomFactor_ && frame_ && frame_->getZoom() == zoom) return;
  zoomFactor_ = zoom;
  if (!frame_) return;
  frame_->setZoom(zoomFactor_);
  frame_->setSize(baseWidth_ * zoomFactor_, baseHeight_ * zoomFactor_);
  if (windowFrame_) {
    const CPoint pixels = getPixelSize();
    // The host is asked for device pixels: 680 x 510 at content scale 2 gives 1360 x 1020.
    windowFrame_->setWindowFrameSize(0, 0, pixels.x, pixels.y);
  }
}

void PluginGUI::setContentScaleFactor(double factor) {
  // Zero, negative, NaN or infinite factors are ignored; the last good one applies when a frame
  // opens.
  if (!(factor > 0.0) || !std::isfinite(factor)) return;
  contentScale_ = factor;
  if (frame_) frame_->setScaleFactor(factor);
}

CPoint PluginGUI::getPixelSize() const {
  const CRect size = frame_ ? frame_->getViewSize() : CRect(0, 0, baseWidth_ * zoomFactor_, baseHeight_ * zoomFactor_);
  // Rounded to whole pixels: a width of 680.4 at scale 1.5 is 1020.6, giving 1021.
  return CPoint(std::round(size.getWidth() * contentScale_), std::round(size.getHeight() * contentScale_));
}

void PluginGUI::refreshFromPlugin() {
  if (!connector_) return;
  for (auto& [tag, binding] : bindings_) {
    // The hover tag and editor-only ids have no plug-in value to follow.
    if (tag == kHoveredParamId || !isPluginParameter(tag)) continue;
    const std::optional<double> value = connector_->pluginParameterValue(tag);
    // Compared as floats because the copy stores a float, so a double that rounds to the stored
    // value counts as no change and causes no redraw.
    if (!value || static_cast<float>(*value) == static_cast<float>(binding->getParameter()->getValue())) continue;
    // A control under the user's hand is not moved; if the value still differs, a later tick picks
    // it up after the edit ends.
    if (binding->anyControlEditing()) continue;
    binding->updateFromValue(*value, nullptr);
    for (CControl* control : binding->getControls()) controlMovedFromOutside(control);
    // A Scale GUI change made outside the editor resizes it here.
    if (tag == kScaleGuiId) applyZoom(*value);
  }
  connector_->guiTimerPing();
}

void PluginGUI::valueChanged(CControl* control) {
  const int32_t tag = control->getTag();
  TagBinding* binding = findTagBinding(tag);
  if (!binding) return;
  // Converted by the bound parameter, so discrete types arrive as whole values.
  const double actual = binding->getParameter()->normalizedToActual(control->getValueNormalized());
  binding->updateFromValue(actual, control);
  // The editor changes size once the gesture is over, not under the mouse while it drags.
  if (tag == kScaleGuiId && !control->isEditing()) applyZoom(actual);
  // Editor-only ids stop here; plug-in ids go to the connector as actual values.
  if (connector_ && isPluginParameter(tag)) connector_->parameterChanged(tag, actual);
}

void PluginGUI::controlBeginEdit(CControl* control) {
  if (connector_ && isPluginParameter(control->getTag())) connector_->beginParameterChangeGesture(control->getTag());
}

void PluginGUI::controlEndEdit(CControl* control) {
  if (connector_ && isPluginParameter(control->getTag())) connector_->endParameterChangeGesture(control->getTag());
  if (control->getTag() == kScaleGuiId) {
    // Applies the value the drag ended on, which valueChanged held back while editing.
    if (const TagBinding* binding = findTagBinding(kScaleGuiId)) applyZoom(binding->getParameter()->getValue());
  }
}

void PluginGUI::controlTagWillChange(CControl* control) {
  TagBinding* binding = findTagBinding(control->getTag());
  // A control leaving its binding loses its step count, so retagging it to a continuous parameter
  // drops the old steps.
  if (binding && binding->removeControl(control)) control->setStepCount(0);
}

void PluginGUI::controlTagDidChange(CControl* control) {
  const int32_t tag = control->getTag();
  TagBinding* binding = findTagBinding(tag);
  if (!binding) {
    GuiParameter* parameter = findParameter(tag);
    if (!parameter) return;
    // Bindings are made lazily, one per tag, when a control first takes a tag that has a
    // parameter; tags without one stay unbound.
    binding = bindings_.emplace(tag, std::make_unique<TagBinding>(parameter)).first->second.get();
  }
  binding->addControl(control);
  // A discrete parameter's control holds only the values that play, whatever moves it.
  control->setStepCount(binding->getParameter()->stepCount());
  control->setDefaultValue(static_cast<float>(binding->getParameter()->defaultNormalized()));
  showValueText(control, binding->getParameter());
  // Step count, default and text are set before the control takes the parameter's current value.
  binding->refreshControl(control);
}

void PluginGUI::showValueText(CControl* control, const GuiParameter* parameter) {
  auto* display = dynamic_cast<CParamDisplay*>(control);
  // Text labels are left alone; other displays show the parameter's text for their own normalized
  // value, not for the float the toolkit passes.
  if (!display || dynamic_cast<CTextLabel*>(control)) return;
  display->setValueToStringFunction([display, parameter](float, std::string& text) {
    // The lambda holds the raw parameter pointer, which stays valid while parameters_ keeps that
    // copy.
    text = parameter->textFor(parameter->normalizedToActual(display->getValueNormalized()));
    return true;
  });
}

CView* PluginGUI::createView(const UIAttributes& attributes, const IUIDescription* description) {
  const std::string* name = attributes.getAttributeValue("custom-view-name");
  CPoint origin;
  CPoint size;
  // Only views with a custom-view-name, an origin and a size are made here; anything else returns
  // null to the description.
  if (!name || name->empty() || !integerPoint(attributes, "origin", origin) || !integerPoint(attributes, "size", size))
    return nullptr;
  int32_t tag = -1;
  IControlListener* listener = this;
  if (const std::string* tagName = attributes.getAttributeValue("control-tag"); tagName && description) {
    tag = description->getTagForName(*tagName);
    // With a control-tag, the description's listener for that tag replaces this controller.
    listener = description->getControlListener(*tagName);
  }
  CView* view = createCustomView(*name, CRect(origin, size), listener, tag);
  if (auto* custom = dynamic_cast<ICustomView*>(view); custom && connector_) {
    connector_->registerCustomView(*name, custom);
    // Remembered so close can deregister each one.
    customViews_.push_back(custom);
  }
  return view;
}

CMouseEventResult PluginGUI::onMouseMoved(CFrame*, const CPoint& where, const CButtonState&) {
  if (descriptionEditing_) return kMouseEventNotHandled;
  const int32_t tag = tagAtPoint(where);
  // The hover binding's value becomes the tag under the mouse, -1 over none; the event still
  // passes on.
  if (TagBinding* binding = findTagBinding(kHoveredParamId)) binding->updateFromValue(static_cast<float>(tag), nullptr);
  return kMouseEventNotHandled;
}

CMouseEventResult PluginGUI::onMouseDown(CFrame*, const CPoint& where, const CButtonState& buttons) {
  if (descriptionEditing_) return kMouseEventNotHandled;
  if (handleTagMouseDown(tagAtPoint(where), buttons) == kMouseEventHandled) return kMouseEventHandled;
  if (handleControlMouseDown(controlAtPoint(where), buttons) == kMouseEventHandled) return kMouseEventHandled;
  return kMouseEventNotHandled;
}

int32_t PluginGUI::tagAtPoint(const CPoint& where) const {
  for (const auto& [tag, binding] : bindings_) {
    const int32_t found = binding->tagAtPoint(where);
    if (found != -1) return found;
  }
  return -1;
}

CControl* PluginGUI::controlAtPoint(const CPoint& where) const {
  for (const auto& [tag, binding] : bindings_) {
    if (CControl* control = binding->controlAtPoint(where)) return control;
  }
  return nullptr;
}

CMouseEventResult PluginGUI::handleTagMouseDown(int32_t, const CButtonState&) { return kMouseEventNotHandled; }

CMouseEventResult PluginGUI::handleControlMouseDown(CControl* control, const CButtonState& buttons) {
  if (!control) return kMouseEventNotHandled;
  // Only the left button pressed alone counts, so a right click with Alt is no reset.
  const bool leftAlone = buttons.getButtonState() == kLButton;
  if (leftAlone && (buttons & kAlt)) {
    // The default was set from the parameter's default normalized value in controlTagDidChange.
    control->setValue(control->getDefaultValue());
    control->invalid();
    controlMovedFromOutside(control);
    // The editor-only switch has no plug-in parameter to reset: the control alone goes back.
    if (connector_ && isPluginParameter(control->getTag())) connector_->resetParameterToDefault(control->getTag());
    return kMouseEventHandled;
  }
  if (leftAlone && (buttons & kControl)) return kMouseEventNotImplemented;
  return kMouseEventNotHandled;
}

CMouseEventResult PluginGUI::spareMouseHook(int32_t, const CPoint&, const CButtonState&) {
  return kMouseEventNotHandled;
}

void PluginGUI::onViewAdded(CFrame*, CView*) {}

void PluginGUI::onViewRemoved(CFrame*, CView* view) {
  auto* control = dynamic_cast<CControl*>(view);
  if (!control) return;
  // A removed control is taken out of every binding, so none keeps a pointer to it.
  for (auto& [tag, binding] : bindings_) binding->removeControl(control);
}
