/*
 * Draws a linear fader, vertical or horizontal according to style_, and maps pointer positions
 * onto its value. handleSize gives the handle's extent, taken from the handle bitmap when it has
 * one, and the travel is the view's length minus that extent. getHandleRect, valueAt and draw all
 * place the handle's centre along that travel. By default a vertical slider has its minimum at the
 * bottom and a horizontal one at the left; kTop and kRight reverse this. A plain drag jumps to the
 * pointer, while Shift switches to a relative drag, slowed by kFineFactor, from the point where
 * Shift was first held.
 */
#include "vstgui/cslider.h"

#include <algorithm>
#include <cmath>

#include "vstgui/cdrawcontext.h"
#include "vstgui/ctheme.h"

namespace VSTGUI {

namespace {
// Handle thickness along the travel when no handle bitmap gives one.
constexpr CCoord kDefaultHandleLength = 10.0;
}  // namespace

CSlider::CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
                 SharedBitmap handle, SharedBitmap background, const CPoint& offset, int32_t style)
    : CControl(size, listener, tag, std::move(background)),
      handle_(std::move(handle)),
      offsetHandle_(offset),
      style_(style),
      minPos_(minPos),
      maxPos_(maxPos) {}

void CSlider::setOffsetHandle(const CPoint& offset) {
  offsetHandle_ = offset;
  invalid();
}

void CSlider::setHandle(SharedBitmap handle) {
  handle_ = std::move(handle);
  invalid();
}

void CSlider::setStyle(int32_t style) {
  style_ = style;
  invalid();
}

CPoint CSlider::handleSize() const {
  const CRect& r = getViewSize();
  // Without a usable bitmap the handle is kDefaultHandleLength long along the travel and spans the
  // whole view across it.
  CPoint size = vertical() ? CPoint{r.getWidth(), kDefaultHandleLength} : CPoint{kDefaultHandleLength, r.getHeight()};
  // A bitmap counts only if both its sides are positive.
  if (handle_ && handle_->getWidth() > 0 && handle_->getHeight() > 0)
    size = {handle_->getWidth(), handle_->getHeight()};
  return size;
}

CRect CSlider::getHandleRect() const {
  const CRect& r = getViewSize();
  const CPoint hs = handleSize();
  const double n = getValueNormalized();
  CRect h;
  if (vertical()) {
    // Floored at 0, so a handle longer than the view stays at its start instead of moving
    // backwards.
    const CCoord travel = std::max(0.0, r.getHeight() - hs.y);
    const double along = (style_ & kTop) ? n : 1.0 - n;
    // Example: with height 100, handle 10 and value 0.25 without kTop, the travel is 90 and along
    // is 0.75, so the handle's top is 67.5 below the view's top.
    h = CRect(CPoint{r.left, r.top + along * travel}, hs);
  } else {
    const CCoord travel = std::max(0.0, r.getWidth() - hs.x);
    const double along = (style_ & kRight) ? 1.0 - n : n;
    h = CRect(CPoint{r.left + along * travel, r.top}, hs);
  }
  // offsetHandle_ shifts only this rectangle; valueAt maps the pointer without it.
  return h.offset(offsetHandle_.x, offsetHandle_.y);
}

CCoord CSlider::travel() const {
  const CRect& r = getViewSize();
  const CPoint hs = handleSize();
  // Unlike in getHandleRect, the result is not floored, so it can be zero or negative; callers
  // test it before dividing.
  return vertical() ? r.getHeight() - hs.y : r.getWidth() - hs.x;
}

float CSlider::valueAt(const CPoint& where) const {
  const CRect& r = getViewSize();
  const CPoint hs = handleSize();
  double n;
  if (vertical()) {
    const CCoord travel = r.getHeight() - hs.y;
    // Subtracting half the handle puts the handle's centre under the pointer. Example: with height
    // 100 and handle 10, a pointer 50 below the top gives (50 - 5) / 90 = 0.5.
    n = travel > 0 ? (where.y - r.top - hs.y / 2) / travel : 0.0;
    if (!(style_ & kTop)) n = 1.0 - n;
  } else {
    const CCoord travel = r.getWidth() - hs.x;
    n = travel > 0 ? (where.x - r.left - hs.x / 2) / travel : 0.0;
    if (style_ & kRight) n = 1.0 - n;
  }
  n = std::clamp(n, 0.0, 1.0);
  // The result is in the control's own range, not normalized, so onMouseMoved passes it to
  // setValue.
  return getMin() + static_cast<float>(n) * (getMax() - getMin());
}

void CSlider::draw(CDrawContext* context) {
  CView::draw(context);
  const CRect& r = getViewSize();
  const CPoint hs = handleSize();
  const CRect handle = getHandleRect();
  constexpr CCoord kTrackWidth = 4.0;
  // The track runs between the handle's centres at both ends; the value part starts at the
  // minimum's end.
  CRect track;
  CRect value;
  if (vertical()) {
    const CCoord x = r.left + r.getWidth() / 2 - kTrackWidth / 2;
    track = CRect(x, r.top + hs.y / 2, x + kTrackWidth, r.bottom - hs.y / 2);
    // This is the handle's centre with the display offset removed, so the value part ends where
    // the value places the handle, not where offsetHandle_ draws it.
    const CCoord at = handle.top + hs.y / 2 - offsetHandle_.y;
    value = (style_ & kTop) ? CRect(x, track.top, x + kTrackWidth, at) : CRect(x, at, x + kTrackWidth, track.bottom);
  } else {
    const CCoord y = r.top + r.getHeight() / 2 - kTrackWidth / 2;
    track = CRect(r.left + hs.x / 2, y, r.right - hs.x / 2, y + kTrackWidth);
    const CCoord at = handle.left + hs.x / 2 - offsetHandle_.x;
    value = (style_ & kRight) ? CRect(at, y, track.right, y + kTrackWidth) : CRect(track.left, y, at, y + kTrackWidth);
  }
  context->setFillColor(theme::kTrack);
  context->drawRoundRect(track, kTrackWidth / 2, kDrawFilled);
  // At the end of the range where the value part is empty, only the track is drawn.
  if (!value.isEmpty()) {
    context->setFillColor(theme::kValue);
    context->drawRoundRect(value, kTrackWidth / 2, kDrawFilled);
  }
  CRect face = handle;
  // The face is one pixel inside the handle rectangle on each side.
  face.inset(1, 1);
  context->setLineWidth(1.0);
  context->setFillColor(theme::kPointer);
  context->setFrameColor(theme::kOutline);
  context->drawRoundRect(face, 2.0, kDrawFilledAndStroked);
  context->setFrameColor(theme::kHandleLine);
  // On a pixel's middle, so that the line is sharp.
  const CPoint c(std::floor(face.getCenter().x) + 0.5, std::floor(face.getCenter().y) + 0.5);
  // The grip line crosses the handle at a right angle to the travel, 3 pixels in from the edges of
  // the face.
  if (vertical()) {
    context->drawLine({face.left + 3, c.y}, {face.right - 3, c.y});
  } else {
    context->drawLine({c.x, face.top + 3}, {c.x, face.bottom - 3});
  }
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (offerModifierClick(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  // Clearing fine_ makes a press with Shift anchor at the press point and keep the value; without
  // Shift the handle jumps to the pointer.
  fine_ = false;
  return onMouseMoved(where, buttons);
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEditing() || !(buttons & kLButton)) return kMouseEventNotHandled;
  const bool fine = (buttons & kShift) != 0;
  // Pressing Shift records the anchor point and value. Letting Shift go returns to absolute
  // mapping, so the handle can jump back under the pointer.
  if (fine && !fine_) {
    fineStart_ = where;
    fineStartValue_ = getValueNormalized();
  }
  fine_ = fine;
  const float before = getValue();
  if (fine) {
    const CCoord span = travel();
    // Upward and rightward drags count as positive, measured as a share of the travel.
    double moved = span > 0 ? (vertical() ? fineStart_.y - where.y : where.x - fineStart_.x) / span : 0.0;
    // Reversed styles flip the sign, so the handle still moves with the pointer.
    if ((vertical() && (style_ & kTop)) || (!vertical() && (style_ & kRight))) moved = -moved;
    // Dragging across the whole travel changes the value by 1/kFineFactor.
    const double n = std::clamp(fineStartValue_ + moved / kFineFactor, 0.0, 1.0);
    setValueNormalized(static_cast<float>(n));
  } else {
    setValue(valueAt(where));
  }
  if (getValue() != before) {
    valueChanged();
    invalid();
  }
  return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&) {
  if (isEditing()) endEdit();
  return kMouseEventHandled;
}

bool CSlider::onMouseWheel(const CPoint&, float distance, const CButtonState& buttons) {
  if (isEditing()) return true;
  const float step = (buttons & kShift) ? kWheelStep / static_cast<float>(kFineFactor) : kWheelStep;
  stepByNotches(distance, step);
  return true;
}

// Whatever style is given, kHorizontal is cleared and kVertical is set.
CVerticalSlider::CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
                                 int32_t maxPos, SharedBitmap handle, SharedBitmap background, const CPoint& offset,
                                 int32_t style)
    : CSlider(size, listener, tag, minPos, maxPos, std::move(handle), std::move(background), offset,
              (style & ~kHorizontal) | kVertical) {}

}  // namespace VSTGUI
