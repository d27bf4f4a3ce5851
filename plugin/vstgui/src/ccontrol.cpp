#include "vstgui/ccontrol.h"

#include <cmath>

namespace VSTGUI {

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background)
    : CView(size), listener_(listener), tag_(tag) {
  if (background) setBackground(std::move(background));
}

CControl::~CControl() = default;

void CControl::setValue(float value) {
  if (std::isnan(value) || value < min_) value = min_;
  if (value > max_) value = max_;
  value_ = value;
}

void CControl::setValueNormalized(float normalized) {
  if (std::isnan(normalized) || normalized < 0.0f) normalized = 0.0f;
  if (normalized > 1.0f) normalized = 1.0f;
  setValue(min_ + normalized * (max_ - min_));
}

float CControl::getValueNormalized() const {
  const float range = max_ - min_;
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
  if (editing_++ == 0 && listener_) listener_->controlBeginEdit(this);
}

void CControl::endEdit() {
  if (editing_ == 0) return;
  if (--editing_ == 0 && listener_) listener_->controlEndEdit(this);
}

void CControl::stepValueNormalized(float delta) {
  beginEdit();
  const float before = getValue();
  setValueNormalized(getValueNormalized() + delta);
  if (getValue() != before) {
    valueChanged();
    invalid();
  }
  endEdit();
}

bool CControl::offerModifierClick(const CButtonState& buttons) {
  if (!listener_ || buttons.getModifierState() == 0) return false;
  return listener_->controlModifierClicked(this, buttons) != 0;
}

}  // namespace VSTGUI
