#pragma once

#include <cstdint>
#include <vector>

#include "guiparameter.h"
#include "vstgui/ccontrol.h"

// The kit's own editor and host parameters ("Scale GUI", "Preset", ...) have tags in this range.
bool inKitReservedRange(int32_t tag);

// One tag of the editor: its parameter copy and the controls bound to it, in binding order.
class TagBinding {
 public:
  explicit TagBinding(GuiParameter* parameter) : parameter_(parameter) {}

  int32_t getTag() const { return parameter_->getControlID(); }
  GuiParameter* getParameter() const { return parameter_; }
  const std::vector<VSTGUI::CControl*>& getControls() const { return controls_; }
  void addControl(VSTGUI::CControl* control);
  bool removeControl(VSTGUI::CControl* control);
  bool anyControlEditing() const;

  // Sets the parameter copy and refreshes every bound control but the sender. Without a sender
  // (a value from outside the editor) nothing happens while one of the controls is being edited.
  void updateFromValue(double value, VSTGUI::CControl* sender);
  // A label gets the value text; any other control the normalized value.
  void refreshControl(VSTGUI::CControl* control) const;

  // Points are in frame coordinates. The tag of the first interactive bound control under the
  // point, -1 when there is none or when the tag is kit-reserved.
  int32_t tagAtPoint(const VSTGUI::CPoint& where) const;
  VSTGUI::CControl* controlAtPoint(const VSTGUI::CPoint& where) const;
  // Visible and mouse-enabled, inside containers that are all visible.
  static bool isControlInteractive(const VSTGUI::CControl* control);

 private:
  GuiParameter* parameter_;
  std::vector<VSTGUI::CControl*> controls_;
};
