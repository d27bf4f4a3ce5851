/*
 * Keeps one modulation-source page's sliders stacked so that only the slider the page's switch
 * picks is drawn on top and takes the mouse. verifyView collects the switch, the sliders and the
 * container as the description builds them. The container's verification shows the slider for the
 * switch's current position among the elements collected so far. A switch move, whether from the
 * user through valueChanged or from outside through followSelector, re-shows the sliders only when
 * the position really changes. Every value change and edit is passed on to the editor controller.
 */
#include "multislidercontroller.h"

#include "multisliderelement.h"
#include "plugingui.h"

using namespace VSTGUI;

namespace {
constexpr uint32_t kShownDrawingPosition = 4;  // on top of a page's five views
// Hidden sliders go to the first slot, beneath the rest of the page.
constexpr uint32_t kHiddenDrawingPosition = 0;
}  // namespace

MultiSliderController::MultiSliderController(PluginGUI* editor) : gui(editor) {}

MultiSliderController::~MultiSliderController() = default;

// For example, 0.5 gives 1.5, which becomes 1, and 1.0 gives 3, so a normalized value from 0 to 1
// yields positions 0 to 3.
int32_t MultiSliderController::switchPosition(const CControl& control) {
  return static_cast<int32_t>(control.getValueNormalized() * 3.0f);
}

CView* MultiSliderController::verifyView(CView* view, const UIAttributes&, const IUIDescription*) {
  if (auto* box = dynamic_cast<CViewContainer*>(view)) {
    container = box;
    // The switch may have been verified earlier, so its position is read again here and it is
    // marked for redraw.
    if (selector) {
      position = switchPosition(*selector);
      selector->invalid();
    }
    showSliderForIndex(position);
  } else if (auto* sw = dynamic_cast<CVerticalSwitch*>(view)) {
    selector = sw;
    position = switchPosition(*sw);
  } else if (auto* element = dynamic_cast<MultiSliderElement*>(view)) {
    elements.push_back(element);
  }
  return view;
}

// Only a real change of position reorders the sliders. Every control's change still reaches the
// editor controller, which keeps the parameters bound.
void MultiSliderController::valueChanged(CControl* control) {
  if (control == selector) {
    const int32_t p = switchPosition(*selector);
    if (p != position) showSliderForIndex(p);
  }
  gui->valueChanged(control);
}

void MultiSliderController::followSelector(CControl* control) {
  // Before the container is known there is nothing to reorder, and the container's own
  // verification reads the switch anyway.
  if (control != selector || !container) return;
  const int32_t p = switchPosition(*selector);
  if (p != position) showSliderForIndex(p);
}

void MultiSliderController::showSliderForIndex(int32_t index) {
  for (MultiSliderElement* element : elements) {
    const bool show = index == element->sliderIndex();
    element->setSliderShown(show);
    if (container) container->changeViewZOrder(element, show ? kShownDrawingPosition : kHiddenDrawingPosition);
  }
  // The position is set last, after every element. An index that no element has hides them all.
  position = index;
}

void MultiSliderController::controlBeginEdit(CControl* control) { gui->controlBeginEdit(control); }

void MultiSliderController::controlEndEdit(CControl* control) { gui->controlEndEdit(control); }

// The kit binds a control to its tag only while the editor controller is its listener.
void MultiSliderController::controlTagWillChange(CControl* control) {
  // The editor controller stands in as listener only for the kit's call. This controller is put
  // back afterwards so that the page's switching keeps working.
  control->setListener(gui);
  gui->controlTagWillChange(control);
  control->setListener(this);
}

void MultiSliderController::controlTagDidChange(CControl* control) {
  control->setListener(gui);
  gui->controlTagDidChange(control);
  control->setListener(this);
}

// Views inside the page are built by the editor, the same way as the rest of the editor's views.
CView* MultiSliderController::createView(const UIAttributes& attributes, const IUIDescription* description) {
  return gui->createView(attributes, description);
}
