/*
 * Draws a rotary control as a 270-degree arc with a pointer and turns mouse drags and wheel steps
 * into its normalized value. The gesture depends on the frame's knob mode. In circular mode the
 * value follows the pointer's angle around the centre, and in relative circular mode it follows
 * how far the pointer has turned since the press. In any other mode, and in circular mode while
 * Shift is held, it follows vertical drag distance. startFrom records the anchor point, value and
 * angle that the relative gestures measure from; Shift slows those gestures by kFineFactor and
 * re-anchors them whenever it changes.
 */
#include "vstgui/cknob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vstgui/cdrawcontext.h"
#include "vstgui/cframe.h"
#include "vstgui/ctheme.h"

namespace VSTGUI {

namespace {
constexpr double kStartAngle = 1.25 * std::numbers::pi;  // the minimum, lower left
// Three quarters of a turn, 270 degrees, running from the lower left over the top to the lower
// right.
constexpr double kSweep = 1.5 * std::numbers::pi;
// Converts radians to degrees for drawArc.
constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr CCoord kArcWidth = 3.0;
}  // namespace

CKnob::CKnob(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background, SharedBitmap handle)
    : CControl(size, listener, tag, std::move(background)), handle_(std::move(handle)) {}

int32_t CKnob::mode() const {
  const CFrame* frame = getFrame();
  // A knob outside any frame uses the circular gesture.
  return frame ? frame->getKnobMode() : kCircularMode;
}

// Angles grow counter-clockwise, so a larger value gives a smaller angle: 0 gives 1.25 pi (lower
// left), 0.5 gives 0.5 pi (straight up) and 1 gives -0.25 pi (lower right).
double CKnob::valueToAngle(float normalized) const { return kStartAngle - normalized * kSweep; }

// Mathematical angle of the mouse around the knob's centre (y grows downwards on screen).
double CKnob::angleAt(const CPoint& where) const {
  const CRect& r = getViewSize();
  const double dx = where.x - (r.left + r.getWidth() / 2);
  // Screen y grows downwards, so taking the centre minus y makes upward positive, as atan2
  // expects.
  const double dy = (r.top + r.getHeight() / 2) - where.y;
  return std::atan2(dy, dx);
}

float CKnob::normalizedAtAngle(double angle) const {
  // Distance clockwise from the start angle, folded into [0, 2 pi).
  double clockwise = std::fmod(kStartAngle - angle, 2.0 * std::numbers::pi);
  if (clockwise < 0) clockwise += 2.0 * std::numbers::pi;
  // Angles in the 90-degree gap at the bottom snap to the nearer end. Example: -0.4 pi gives 1.65
  // pi clockwise, which is 0.15 pi past the maximum against 0.35 pi before the minimum, so the
  // result is 1. Straight down, -0.5 pi, is equally far from both ends and gives 0.
  if (clockwise > kSweep) clockwise = (clockwise - kSweep < 2.0 * std::numbers::pi - clockwise) ? kSweep : 0.0;
  return static_cast<float>(clockwise / kSweep);
}

void CKnob::draw(CDrawContext* context) {
  CView::draw(context);
  const CRect& r = getViewSize();
  const CPoint centre = r.getCenter();
  // Half the shorter side, less half the stroke and half a pixel, keeps the arc's outer edge
  // inside the view. A view too small for that draws only its background.
  const CCoord radius = std::min(r.getWidth(), r.getHeight()) / 2 - kArcWidth / 2 - 0.5;
  if (radius <= 0) return;
  const CRect arcRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
  // Screen angles run clockwise from three o'clock: the minimum is at 135 degrees.
  const double startDegrees = -kStartAngle * kDegrees + 360.0;
  // Example: a value of 0.5 ends the value arc at 135 + 135 = 270 degrees, straight up; the full
  // track runs to 405 degrees.
  const double valueDegrees = startDegrees + getValueNormalized() * kSweep * kDegrees;
  context->setLineWidth(kArcWidth);
  context->setFrameColor(theme::kTrack);
  context->drawArc(arcRect, startDegrees, startDegrees + kSweep * kDegrees, kDrawStroked);
  // At the minimum the value arc would be empty, so only the track is drawn.
  if (valueDegrees > startDegrees) {
    context->setFrameColor(theme::kValue);
    context->drawArc(arcRect, startDegrees, valueDegrees, kDrawStroked);
  }

  // The cap sits inside the arc with a 1.5-pixel gap; if no room is left for it, the pointer is
  // skipped too.
  const CCoord cap = radius - kArcWidth - 1.5;
  if (cap <= 0) return;
  context->setLineWidth(1.0);
  context->setFillColor(theme::kBody);
  context->setFrameColor(theme::kOutline);
  context->drawEllipse(CRect(centre.x - cap, centre.y - cap, centre.x + cap, centre.y + cap), kDrawFilledAndStroked);
  const double angle = valueToAngle(getValueNormalized());
  // The sine is subtracted for the same reason as in angleAt. The pointer runs from 30 to 85
  // percent of the cap radius.
  const CPoint inner{centre.x + cap * 0.3 * std::cos(angle), centre.y - cap * 0.3 * std::sin(angle)};
  const CPoint tip{centre.x + cap * 0.85 * std::cos(angle), centre.y - cap * 0.85 * std::sin(angle)};
  context->setLineWidth(2.0);
  context->setFrameColor(theme::kPointer);
  context->drawLine(inner, tip);
  // Leaves the context at a line width of 1 after the 2-pixel pointer.
  context->setLineWidth(1.0);
}

// Sets the anchor for the relative gestures: drag distance and turned angle are measured from
// startPoint_ and startAngle_ and added to startValue_.
void CKnob::startFrom(const CPoint& where, bool fine) {
  startPoint_ = where;
  startValue_ = getValueNormalized();
  startAngle_ = angleAt(where);
  fine_ = fine;
}

CMouseEventResult CKnob::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // Only the left button drags. If offerModifierClick takes the click, no move or release events
  // follow.
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (offerModifierClick(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  startFrom(where, (buttons & kShift) != 0);
  // In plain circular mode the knob jumps to the pressed angle at once by running the move
  // handler; the other gestures wait for movement.
  if (mode() == kCircularMode && !fine_) return onMouseMoved(where, buttons);
  return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEditing() || !(buttons & kLButton)) return kMouseEventNotHandled;
  // Pressing or letting go of Shift goes on from where the knob is, without a jump.
  const bool fine = (buttons & kShift) != 0;
  if (fine != fine_) startFrom(where, fine);
  const double slowdown = fine ? kFineFactor : 1.0;
  float n;
  const int32_t gesture = mode();
  // While Shift is held, circular mode falls through to the vertical drag below.
  if (gesture == kCircularMode && !fine) {
    n = normalizedAtAngle(angleAt(where));
  } else if (gesture == kRelativCircularMode) {
    double turned = startAngle_ - angleAt(where);  // clockwise is positive
    // Wraps the turn into the range minus pi to pi, so crossing the left side, where atan2 jumps
    // between pi and -pi, does not count as a nearly full turn. Example: moving from 3.0 to -3.0
    // radians gives 6.0, which wraps to about -0.28, a small counter-clockwise turn.
    if (turned > std::numbers::pi) turned -= 2.0 * std::numbers::pi;
    if (turned < -std::numbers::pi) turned += 2.0 * std::numbers::pi;
    // Turning the full 270 degrees covers the whole range, and Shift multiplies the needed turn by
    // kFineFactor; clamping happens below.
    n = startValue_ + static_cast<float>(turned / kSweep / slowdown);
  } else {
    // Dragging up raises the value. kLinearRange pixels cover the whole range, or kFineFactor
    // times as many with Shift.
    n = startValue_ + static_cast<float>((startPoint_.y - where.y) / (kLinearRange * slowdown));
  }
  // Listeners are told and the knob is repainted only when the clamped value differs from the
  // value before this move.
  const float before = getValue();
  setValueNormalized(std::clamp(n, 0.0f, 1.0f));
  if (getValue() != before) {
    valueChanged();
    invalid();
  }
  return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseUp(CPoint&, const CButtonState&) {
  // endEdit only closes a gesture that onMouseDown opened.
  if (isEditing()) endEdit();
  return kMouseEventHandled;
}

bool CKnob::onMouseWheel(const CPoint&, float distance, const CButtonState& buttons) {
  // Wheel events during a drag are consumed without changing the value.
  if (isEditing()) return true;
  // Shift divides the step by kFineFactor before the step and distance go to stepByNotches.
  const float step = (buttons & kShift) ? kWheelStep / static_cast<float>(kFineFactor) : kWheelStep;
  stepByNotches(distance, step);
  return true;
}

}  // namespace VSTGUI
