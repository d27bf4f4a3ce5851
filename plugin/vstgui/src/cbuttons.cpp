/*
 * Draws an on/off button as a rounded face that is lit while on. A left click flips the value
 * between the minimum and the maximum and reports it to the listener as one complete edit.
 */
#include "vstgui/cbuttons.h"

#include "vstgui/cdrawcontext.h"
#include "vstgui/ctheme.h"

namespace VSTGUI {

COnOffButton::COnOffButton(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background)
    : CControl(size, listener, tag, std::move(background)) {}

void COnOffButton::draw(CDrawContext* context) {
  CView::draw(context);
  CRect face = getViewSize();
  // A half-unit inset keeps the one-unit stroke inside the view's rectangle.
  face.inset(0.5, 0.5);
  context->setLineWidth(1.0);
  context->setFillColor(isOn() ? theme::kLit : theme::kBody);
  context->setFrameColor(isOn() ? theme::kLitEdge : theme::kOutline);
  context->drawRoundRect(face, 3.0, kDrawFilledAndStroked);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // When the listener takes a modifier click, the button does not toggle.
  if (offerModifierClick(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  setValue(isOn() ? getMin() : getMax());
  invalid();
  // The change is reported inside a begin/end pair, so the listener sees a whole edit.
  beginEdit();
  valueChanged();
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

}  // namespace VSTGUI
