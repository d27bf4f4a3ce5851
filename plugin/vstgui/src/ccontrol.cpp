/*
 * Holds a control's value, clamped to its range and optionally snapped to steps. It converts the
 * value to and from the 0..1 range, and sends changes, tag changes and nested edit brackets to the
 * listener.
 */
#include "vstgui/ccontrol.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background)
    : CView(size), listener_(listener), tag_(tag) {
  if (background) setBackground(std::move(background));
}

CControl::~CControl() = default;

void CControl::setValue(float value) {
  // NaN fails every comparison, so it is checked explicitly and taken as the minimum.
  if (std::isnan(value) || value < min_) value = min_;
  if (value > max_) value = max_;
  // Example: with range 0..10, 4 steps and value 3.2, the normalized value is 0.32, times 4 is
  // 1.28, which rounds to 1, giving 2.5.
  if (steps_ > 0 && max_ > min_) {
    // The nearest step as the plug-in finds it from the normalized value it is given (in double).
    const float normalized = (value - min_) / (max_ - min_);
    const double step = std::round(static_cast<double>(normalized) * steps_);
    // std::min keeps float rounding from landing above the maximum.
    value = std::min(max_, min_ + static_cast<float>(step / steps_) * (max_ - min_));
  }
  value_ = value;
}

void CControl::setStepCount(int32_t steps) {
  steps_ = steps > 0 ? steps : 0;
  const float before = value_;
  // Snaps the current value to the new step count and redraws only when that moved it.
  setValue(value_);
  if (value_ != before) invalid();
}

void CControl::setValueNormalized(float normalized) {
  if (std::isnan(normalized) || normalized < 0.0f) normalized = 0.0f;
  if (normalized > 1.0f) normalized = 1.0f;
  setValue(min_ + normalized * (max_ - min_));
}

float CControl::getValueNormalized() const {
  const float range = max_ - min_;
  // A zero, negative or NaN range yields 0 rather than dividing by it.
  if (!(range > 0.0f)) return 0.0f;
  return (value_ - min_) / range;
}

void CControl::setTag(int32_t tag) {
  if (listener_) listener_->controlTagWillChange(this);
  tag_ = tag;
  if (listener_) listener_->controlTagDidChange(this);
}

void CControl::valueChanged() {
  if (listener_) listener_->valueChanged(this);
}

void CControl::beginEdit() {
  // editing_ nests the edits; only the outermost begin and end reach the listener.
  if (editing_++ == 0 && listener_) listener_->controlBeginEdit(this);
}

void CControl::endEdit() {
  // An endEdit without a matching beginEdit is ignored.
  if (editing_ == 0) return;
  if (--editing_ == 0 && listener_) listener_->controlEndEdit(this);
}

void CControl::stepByNotches(float notches, float notchPart) {
  beginEdit();
  const float before = getValue();
  if (steps_ > 0) {
    // The value first snaps to its nearest step. With 4 steps and normalized 0.3 that is step 1,
    // and one notch gives 0.5; setValueNormalized clamps moves past either end.
    const double at = std::round(static_cast<double>(getValueNormalized()) * steps_);
    setValueNormalized(static_cast<float>((at + notches) / steps_));
  } else {
    setValueNormalized(getValueNormalized() + notches * notchPart);
  }
  // At an end of the range nothing changes, so nothing is sent.
  if (getValue() != before) {
    valueChanged();
    invalid();
  }
  endEdit();
}

bool CControl::offerModifierClick(const CButtonState& buttons) {
  // Clicks without modifiers are never offered.
  if (!listener_ || buttons.getModifierState() == 0) return false;
  return listener_->controlModifierClicked(this, buttons) != 0;
}

}  // namespace VSTGUI
