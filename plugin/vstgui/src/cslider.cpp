#include "vstgui/cslider.h"

#include <algorithm>

#include "vstgui/cdrawcontext.h"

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
  CPoint size = vertical() ? CPoint{r.getWidth(), kDefaultHandleLength} : CPoint{kDefaultHandleLength, r.getHeight()};
  if (handle_ && handle_->getWidth() > 0 && handle_->getHeight() > 0) size = {handle_->getWidth(), handle_->getHeight()};
  return size;
}

CRect CSlider::getHandleRect() const {
  const CRect& r = getViewSize();
  const CPoint hs = handleSize();
  const double n = getValueNormalized();
  CRect h;
  if (vertical()) {
    const CCoord travel = std::max(0.0, r.getHeight() - hs.y);
    const double along = (style_ & kTop) ? n : 1.0 - n;
    h = CRect(CPoint{r.left, r.top + along * travel}, hs);
  } else {
    const CCoord travel = std::max(0.0, r.getWidth() - hs.x);
    const double along = (style_ & kRight) ? 1.0 - n : n;
    h = CRect(CPoint{r.left + along * travel, r.top}, hs);
  }
  return h.offset(offsetHandle_.x, offsetHandle_.y);
}

float CSlider::valueAt(const CPoint& where) const {
  const CRect& r = getViewSize();
  const CPoint hs = handleSize();
  double n;
  if (vertical()) {
    const CCoord travel = r.getHeight() - hs.y;
    n = travel > 0 ? (where.y - r.top - hs.y / 2) / travel : 0.0;
    if (!(style_ & kTop)) n = 1.0 - n;
  } else {
    const CCoord travel = r.getWidth() - hs.x;
    n = travel > 0 ? (where.x - r.left - hs.x / 2) / travel : 0.0;
    if (style_ & kRight) n = 1.0 - n;
  }
  n = std::clamp(n, 0.0, 1.0);
  return getMin() + static_cast<float>(n) * (getMax() - getMin());
}

void CSlider::draw(CDrawContext* context) {
  CView::draw(context);
  const CRect handle = getHandleRect();
  if (handle_) {
    context->drawBitmap(*handle_, handle, CPoint{});
  } else {
    context->setFillColor(kGreyCColor);
    context->drawRect(handle, kDrawFilled);
  }
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (offerModifierClick(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  return onMouseMoved(where, buttons);
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEditing() || !(buttons & kLButton)) return kMouseEventNotHandled;
  const float before = getValue();
  setValue(valueAt(where));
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

CVerticalSlider::CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
                                 int32_t maxPos, SharedBitmap handle, SharedBitmap background,
                                 const CPoint& offset, int32_t style)
    : CSlider(size, listener, tag, minPos, maxPos, std::move(handle), std::move(background), offset,
              (style & ~kHorizontal) | kVertical) {}

}  // namespace VSTGUI
