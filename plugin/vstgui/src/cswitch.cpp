#include "vstgui/cswitch.h"

#include <algorithm>
#include <cmath>

#include "vstgui/cdrawcontext.h"

namespace VSTGUI {

CVerticalSwitch::CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                                 SharedBitmap background, int32_t positions)
    : CControl(size, listener, tag, std::move(background)), positions_(std::max(positions, 2)) {}

void CVerticalSwitch::setNumPositions(int32_t positions) {
  positions_ = std::max(positions, 2);
  invalid();
}

int32_t CVerticalSwitch::getPosition() const {
  return static_cast<int32_t>(std::lround(getValueNormalized() * static_cast<float>(positions_ - 1)));
}

void CVerticalSwitch::draw(CDrawContext* context) {
  CView::draw(context);
  const CRect& r = getViewSize();
  const CCoord step = r.getHeight() / positions_;
  const CRect marker(r.left, r.top + step * getPosition(), r.right, r.top + step * (getPosition() + 1));
  context->setFillColor(kGreyCColor);
  context->drawRect(marker, kDrawFilled);
}

void CVerticalSwitch::moveTo(const CPoint& where) {
  const CRect& r = getViewSize();
  const CCoord step = r.getHeight() / positions_;
  // Bounded before the conversion: dragged far from a very short switch the slot leaves int's range.
  const double slot = step > 0 ? std::floor((where.y - r.top) / step) : 0.0;
  const double last = static_cast<double>(positions_ - 1);
  const auto position = static_cast<int32_t>(slot >= 0.0 ? std::min(slot, last) : 0.0);
  const float before = getValue();
  setValueNormalized(static_cast<float>(position) / static_cast<float>(positions_ - 1));
  if (getValue() != before) {
    valueChanged();
    invalid();
  }
}

CMouseEventResult CVerticalSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (offerModifierClick(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  moveTo(where);
  return kMouseEventHandled;
}

CMouseEventResult CVerticalSwitch::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEditing() || !(buttons & kLButton)) return kMouseEventNotHandled;
  moveTo(where);
  return kMouseEventHandled;
}

CMouseEventResult CVerticalSwitch::onMouseUp(CPoint&, const CButtonState&) {
  if (isEditing()) endEdit();
  return kMouseEventHandled;
}

}  // namespace VSTGUI
