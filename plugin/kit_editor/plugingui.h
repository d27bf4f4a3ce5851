#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guiparameter.h"
#include "ieditorconnector.h"
#include "iguiwindowframe.h"
#include "kit/controlids.h"
#include "tagbinding.h"
#include "vstgui/vstgui.h"

class ICustomView;

// The kit's editor controller: loads the UI description, builds the editor's frame from it,
// binds each control to the editor's copy of its parameter by tag and keeps both in line with
// the plug-in. It is also the frame's mouse observer (hover help, Alt-click reset).
class PluginGUI : public VSTGUI::IController, public VSTGUI::IMouseObserver, public VSTGUI::IViewAddedRemovedObserver {
 public:
  static constexpr int32_t kScaleGuiId = scaleGuiParamId;
  static constexpr int32_t kHoveredParamId = hoveredParamId;
  static constexpr int32_t kPresetId = 0x20004;

  // Loads the description at the path; a missing path or file, or one that does not parse,
  // leaves the controller without one.
  explicit PluginGUI(const char* descriptionPath);
  ~PluginGUI() override;

  // Builds the editor content from the named template in a new frame in the parent window
  // (platformType is a VSTGUI::PlatformType; without a parent the frame stays headless). True
  // when the content was built.
  bool open(const char* viewName, void* parent, const std::vector<GuiParameter>* pluginParameters, int32_t platformType,
            IEditorConnector* connector, VSTGUI::IPlatformFrameConfig* config = nullptr);
  void close();

  // Where a new size is asked for when the zoom changes; none to ask nobody.
  void setGUIWindowFrame(IGUIWindowFrame* windowFrame) { windowFrame_ = windowFrame; }
  // The screen's pixels per unit, which multiplies the zoom.
  void setContentScaleFactor(double factor);
  double getContentScaleFactor() const { return contentScale_; }
  // The editor's size in device pixels: its base size times the zoom and the content scale.
  VSTGUI::CPoint getPixelSize() const;

  bool hasDescription() const { return description_ != nullptr; }
  VSTGUI::UIDescription* getDescription() const { return description_.get(); }
  VSTGUI::CFrame* getFrame() const { return frame_.get(); }
  int32_t getKnobMode() const { return knobMode_; }
  VSTGUI::CPoint getDescriptionEditorSize() const { return descriptionEditorSize_; }
  float getEditorBaseWidth() const { return baseWidth_; }
  float getEditorBaseHeight() const { return baseHeight_; }
  double getZoomFactor() const { return zoomFactor_; }
  bool isDescriptionEditing() const { return descriptionEditing_; }
  void setDescriptionEditing(bool state) { descriptionEditing_ = state; }
  VSTGUI::CVSTGUITimer& getTimer() { return timer_; }

  TagBinding* findTagBinding(int32_t tag) const;
  GuiParameter* findParameter(int32_t tag) const;

  // Brings controls in line with the plug-in's values (host automation, loaded state); the
  // hovered-parameter tag belongs to the editor and is never taken from the plug-in.
  void refreshFromPlugin();

  // IControlListener
  void valueChanged(VSTGUI::CControl* control) override;
  void controlBeginEdit(VSTGUI::CControl* control) override;
  void controlEndEdit(VSTGUI::CControl* control) override;
  void controlTagWillChange(VSTGUI::CControl* control) override;
  void controlTagDidChange(VSTGUI::CControl* control) override;

  // IController. createSubController is defined by the plug-in (editorviews.cpp), as are
  // createCustomView and controlMovedFromOutside.
  VSTGUI::CView* createView(const VSTGUI::UIAttributes& attributes, const VSTGUI::IUIDescription* description) override;
  VSTGUI::IController* createSubController(const std::string& name, const VSTGUI::IUIDescription* description) override;

  // The plug-in's own views by custom-view name; none for a name it does not know.
  VSTGUI::CView* createCustomView(const std::string& viewName, const VSTGUI::CRect& rect,
                                  VSTGUI::IControlListener* listener, int32_t tag);

  // IMouseObserver
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CFrame* frame, const VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CFrame* frame, const VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  int32_t tagAtPoint(const VSTGUI::CPoint& where) const;
  VSTGUI::CControl* controlAtPoint(const VSTGUI::CPoint& where) const;
  VSTGUI::CMouseEventResult handleTagMouseDown(int32_t tag, const VSTGUI::CButtonState& buttons);
  VSTGUI::CMouseEventResult handleControlMouseDown(VSTGUI::CControl* control, const VSTGUI::CButtonState& buttons);
  VSTGUI::CMouseEventResult spareMouseHook(int32_t tag, const VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons);

  // IViewAddedRemovedObserver
  void onViewAdded(VSTGUI::CFrame* frame, VSTGUI::CView* view) override;
  void onViewRemoved(VSTGUI::CFrame* frame, VSTGUI::CView* view) override;

  // The frame's zoom for each "Scale GUI" entry (tiny to giant).
  static double zoomForScaleIndex(double index);

  // The editor's size when the description gives none it can use.
  static constexpr float kFallbackWidth = 400.0f;
  static constexpr float kFallbackHeight = 200.0f;
  // Largest editor side: beyond any display, and at the largest zoom (1.5) still inside the
  // 32767 that window coordinates on X11 and Win32 can hold.
  static constexpr double kMaxEditorSide = 16384.0;
  // At least one pixel and at most kMaxEditorSide each way; false for NaN.
  static bool isUsableEditorSize(const VSTGUI::CPoint& size);
  // The "Editor" template's "size", or the fallback size when it is missing, unreadable or unusable.
  static VSTGUI::CPoint editorBaseSize(const VSTGUI::UIDescription* description);

 private:
  // A control moved without the user (automation, a loaded state, a reset): the plug-in's views
  // that depend on it follow.
  void controlMovedFromOutside(VSTGUI::CControl* control);
  bool isPluginParameter(int32_t tag) const;
  void applyZoom(double scaleIndex);
  // A display bound to a parameter shows the parameter's value text.
  void showValueText(VSTGUI::CControl* control, const GuiParameter* parameter);

  std::string descriptionPath_;
  std::unique_ptr<VSTGUI::UIDescription> description_;
  std::vector<std::unique_ptr<GuiParameter>> parameters_;
  std::map<int32_t, std::unique_ptr<TagBinding>> bindings_;
  std::unique_ptr<VSTGUI::CFrame> frame_;
  IEditorConnector* connector_ = nullptr;
  std::string viewName_;
  std::vector<ICustomView*> customViews_;
  int32_t knobMode_ = 2;
  VSTGUI::CPoint descriptionEditorSize_{1024.0, 768.0};
  float baseWidth_ = kFallbackWidth;
  float baseHeight_ = kFallbackHeight;
  double zoomFactor_ = 1.0;
  double contentScale_ = 1.0;
  IGUIWindowFrame* windowFrame_ = nullptr;
  bool descriptionEditing_ = false;
  VSTGUI::CVSTGUITimer timer_;
};
