#pragma once

#include <cstdint>
#include <vector>

#include "vstgui/vstgui.h"

class MultiSliderElement;
class PluginGUI;

// The sub-controller of one modulation-source page: finds the page's switch and sliders as
// they are verified, shows the slider whose index the switch picks, and passes every value
// change and edit on to the editor controller.
class MultiSliderController : public VSTGUI::IController {
 public:
  explicit MultiSliderController(PluginGUI* gui);
  ~MultiSliderController() override;

  void valueChanged(VSTGUI::CControl* control) override;
  void controlBeginEdit(VSTGUI::CControl* control) override;
  void controlEndEdit(VSTGUI::CControl* control) override;
  void controlTagWillChange(VSTGUI::CControl* control) override;
  void controlTagDidChange(VSTGUI::CControl* control) override;
  VSTGUI::CView* createView(const VSTGUI::UIAttributes& attributes, const VSTGUI::IUIDescription* description) override;
  VSTGUI::CView* verifyView(VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
                            const VSTGUI::IUIDescription* description) override;

  void showSliderForIndex(int32_t index);
  // The switch moved without a value change of its own (automation, a loaded state, a reset):
  // shows the page it now picks.
  void followSelector(VSTGUI::CControl* control);
  // The integer part of the switch's normalized value times three.
  static int32_t switchPosition(const VSTGUI::CControl& selector);

  PluginGUI* gui;
  VSTGUI::CVerticalSwitch* selector = nullptr;
  int32_t position = 0;
  VSTGUI::CViewContainer* container = nullptr;
  std::vector<MultiSliderElement*> elements;
};
