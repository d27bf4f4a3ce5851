/*
 * Draws a column of equal slots, one per position with position 0 at the top, and lights the slot
 * that matches the value. The normalized value holds the position as position / (positions_ - 1).
 * getPosition turns it back by rounding, and moveTo and the wheel handler set it the same way.
 * Dragging selects the slot under the pointer, and each wheel event moves one slot.
 */
#include "vstgui/cswitch.h"

#include <algorithm>
#include <cmath>

#include "vstgui/cdrawcontext.h"
#include "vstgui/ctheme.h"

namespace VSTGUI {

// Keeps at least 2 positions, so positions_ - 1 is never zero in the divisions below.
CVerticalSwitch::CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background,
                                 int32_t positions)
    : CControl(size, listener, tag, std::move(background)), positions_(std::max(positions, 2)) {}

void CVerticalSwitch::setNumPositions(int32_t positions) {
  positions_ = std::max(positions, 2);
  invalid();
}

int32_t CVerticalSwitch::getPosition() const {
  // Example: 4 positions and a normalized value of 0.5 give 1.5, which rounds to position 2.
  return static_cast<int32_t>(std::lround(getValueNormalized() * static_cast<float>(positions_ - 1)));
}

void CVerticalSwitch::draw(CDrawContext* context) {
  CView::draw(context);
  CRect face = getViewSize();
  face.inset(0.5, 0.5);
  context->setLineWidth(1.0);
  context->setFillColor(theme::kBody);
  context->setFrameColor(theme::kOutline);
  context->drawRoundRect(face, 3.0, kDrawFilledAndStroked);
  // Each slot gets an equal share of the face's height, and lines are drawn only between
  // neighbouring slots.
  const CCoord step = face.getHeight() / positions_;
  context->setFrameColor(theme::kTrack);
  for (int32_t i = 1; i < positions_; ++i) {
    const CCoord y = face.top + step * i;
    context->drawLine({face.left + 3, y}, {face.right - 3, y});
  }
  const int32_t at = getPosition();
  // The lit slot is inset 2 pixels on each side of its slot.
  CRect lit(face.left + 2, face.top + step * at + 2, face.right - 2, face.top + step * (at + 1) - 2);
  context->setFillColor(theme::kLit);
  context->drawRoundRect(lit, 2.0, kDrawFilled);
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

bool CVerticalSwitch::onMouseWheel(const CPoint&, float distance, const CButtonState&) {
  // Wheel events during a drag, or with zero distance, are consumed without a change.
  if (isEditing() || distance == 0.0f) return true;
  // Away from the user moves up, towards position 0.
  const int32_t to = std::clamp(getPosition() + (distance > 0 ? -1 : 1), 0, positions_ - 1);
  // Each event moves exactly one position, whatever the size of distance, and is wrapped in its
  // own begin and end edit as a complete gesture.
  beginEdit();
  const float before = getValue();
  setValueNormalized(static_cast<float>(to) / static_cast<float>(positions_ - 1));
  if (getValue() != before) {
    valueChanged();
    invalid();
  }
  endEdit();
  return true;
}

CMouseEventResult CVerticalSwitch::onMouseUp(CPoint&, const CButtonState&) {
  if (isEditing()) endEdit();
  return kMouseEventHandled;
}

}  // namespace VSTGUI
