#include "vstgui/cknob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vstgui/cdrawcontext.h"
#include "vstgui/cframe.h"

namespace VSTGUI {

namespace {
constexpr double kStartAngle = 1.25 * std::numbers::pi;  // the minimum, lower left
constexpr double kSweep = 1.5 * std::numbers::pi;
}  // namespace

CKnob::CKnob(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background,
             SharedBitmap handle)
    : CControl(size, listener, tag, std::move(background)), handle_(std::move(handle)) {}

int32_t CKnob::mode() const {
  const CFrame* frame = getFrame();
  return frame ? frame->getKnobMode() : kCircularMode;
}

double CKnob::valueToAngle(float normalized) const { return kStartAngle - normalized * kSweep; }

// Mathematical angle of the mouse around the knob's centre (y grows downwards on screen).
double CKnob::angleAt(const CPoint& where) const {
  const CRect& r = getViewSize();
  const double dx = where.x - (r.left + r.getWidth() / 2);
  const double dy = (r.top + r.getHeight() / 2) - where.y;
  return std::atan2(dy, dx);
}

float CKnob::normalizedAtAngle(double angle) const {
  // Distance clockwise from the start angle, folded into [0, 2 pi).
  double clockwise = std::fmod(kStartAngle - angle, 2.0 * std::numbers::pi);
  if (clockwise < 0) clockwise += 2.0 * std::numbers::pi;
  if (clockwise > kSweep) clockwise = (clockwise - kSweep < 2.0 * std::numbers::pi - clockwise) ? kSweep : 0.0;
  return static_cast<float>(clockwise / kSweep);
}

void CKnob::draw(CDrawContext* context) {
  CView::draw(context);
  const CRect& r = getViewSize();
  const double angle = valueToAngle(getValueNormalized());
  const CCoord radius = std::min(r.getWidth(), r.getHeight()) / 2 - 2;
  const CPoint centre{r.left + r.getWidth() / 2, r.top + r.getHeight() / 2};
  const CPoint tip{centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)};
  const CRect dot(tip.x - 2, tip.y - 2, tip.x + 2, tip.y + 2);
  if (handle_) {
    context->drawBitmap(*handle_, dot, CPoint{});
  } else {
    context->setFillColor(kGreyCColor);
    context->drawRect(dot, kDrawFilled);
  }
}

CMouseEventResult CKnob::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (offerModifierClick(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  startPoint_ = where;
  startValue_ = getValueNormalized();
  startAngle_ = angleAt(where);
  if (mode() == kCircularMode) return onMouseMoved(where, buttons);
  return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEditing() || !(buttons & kLButton)) return kMouseEventNotHandled;
  float n;
  switch (mode()) {
    case kCircularMode:
      n = normalizedAtAngle(angleAt(where));
      break;
    case kRelativCircularMode: {
      double turned = startAngle_ - angleAt(where);  // clockwise is positive
      if (turned > std::numbers::pi) turned -= 2.0 * std::numbers::pi;
      if (turned < -std::numbers::pi) turned += 2.0 * std::numbers::pi;
      n = startValue_ + static_cast<float>(turned / kSweep);
      break;
    }
    default:
      n = startValue_ + static_cast<float>((startPoint_.y - where.y) / kLinearRange);
      break;
  }
  const float before = getValue();
  setValueNormalized(std::clamp(n, 0.0f, 1.0f));
  if (getValue() != before) {
    valueChanged();
    invalid();
  }
  return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseUp(CPoint&, const CButtonState&) {
  if (isEditing()) endEdit();
  return kMouseEventHandled;
}

}  // namespace VSTGUI
