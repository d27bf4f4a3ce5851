#pragma once

#include <vector>

#include "vstgui/vstgui.h"

class PluginGUI;

// The kit's sub-controller for a group of knobs and a link switch: while the switch is on,
// moving one knob sets the others to the same position. Everything else goes to the editor
// controller.
class KnobLinkController : public VSTGUI::IController {
 public:
  explicit KnobLinkController(PluginGUI* gui) : gui_(gui) {}

  void valueChanged(VSTGUI::CControl* control) override;
  void controlBeginEdit(VSTGUI::CControl* control) override;
  void controlEndEdit(VSTGUI::CControl* control) override;
  void controlTagWillChange(VSTGUI::CControl* control) override;
  void controlTagDidChange(VSTGUI::CControl* control) override;
  VSTGUI::CView* createView(const VSTGUI::UIAttributes& attributes, const VSTGUI::IUIDescription* description) override;
  VSTGUI::CView* verifyView(VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
                            const VSTGUI::IUIDescription* description) override;

 private:
  PluginGUI* gui_;
  VSTGUI::COnOffButton* linkSwitch_ = nullptr;
  std::vector<VSTGUI::CControl*> knobs_;
};
