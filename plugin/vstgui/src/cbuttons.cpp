#include "vstgui/cbuttons.h"

#include "vstgui/cdrawcontext.h"

namespace VSTGUI {

COnOffButton::COnOffButton(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background)
    : CControl(size, listener, tag, std::move(background)) {}

void COnOffButton::draw(CDrawContext* context) {
  CView::draw(context);
  context->setFillColor(isOn() ? kWhiteCColor : kGreyCColor);
  context->drawRect(getViewSize(), kDrawFilled);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (offerModifierClick(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  setValue(isOn() ? getMin() : getMax());
  invalid();
  beginEdit();
  valueChanged();
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

}  // namespace VSTGUI
