/*
 * Stands between a knob group in the description and the editor controller. verifyView collects
 * the group's knobs and its link switch as views are built, and each control callback is passed on
 * to the PluginGUI. While the switch is on, a knob's move is first copied to the other knobs, and
 * each copy is reported as its own change.
 */
#include "knoblinkcontroller.h"

#include <algorithm>

#include "plugingui.h"

using namespace VSTGUI;

void KnobLinkController::valueChanged(CControl* control) {
  // The switch's own toggling and controls outside the group never fan out.
  const bool linked = linkSwitch_ && linkSwitch_->isOn() && control != linkSwitch_ &&
                      std::find(knobs_.begin(), knobs_.end(), control) != knobs_.end();
  if (linked) {
    const float moved = control->getValueNormalized();
    for (CControl* other : knobs_) {
      if (other == control) continue;
      other->setValueNormalized(moved);
      other->invalid();
      gui_->valueChanged(other);
    }
  }
  gui_->valueChanged(control);
}

void KnobLinkController::controlBeginEdit(CControl* control) { gui_->controlBeginEdit(control); }
void KnobLinkController::controlEndEdit(CControl* control) { gui_->controlEndEdit(control); }

void KnobLinkController::controlTagWillChange(CControl* control) {
  control->setListener(gui_);
  gui_->controlTagWillChange(control);
  control->setListener(this);
}

void KnobLinkController::controlTagDidChange(CControl* control) {
  control->setListener(gui_);
  gui_->controlTagDidChange(control);
  control->setListener(this);
}

CView* KnobLinkController::createView(const UIAttributes& attributes, const IUIDescription* description) {
  return gui_->createView(attributes, description);
}

CView* KnobLinkController::verifyView(CView* view, const UIAttributes&, const IUIDescription*) {
  if (auto* button = dynamic_cast<COnOffButton*>(view)) {
    linkSwitch_ = button;
  } else if (auto* knob = dynamic_cast<CKnob*>(view)) {
    knobs_.push_back(knob);
  }
  return view;
}
