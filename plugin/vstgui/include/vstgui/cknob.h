#pragma once

#include <cstdint>

#include "vstgui/ccontrol.h"

namespace VSTGUI {

// A rotary control. Its frame's knob mode picks the gesture: circular (the value follows the
// mouse's angle), relative circular (it follows changes of the angle) or linear (vertical drag).
// Shift makes a drag ten times finer; the wheel steps the value (a stepped knob a step a notch).
class CKnob : public CControl {
 public:
  CKnob(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background,
        SharedBitmap handle = nullptr);

  // The value's angle in radians, from 225 degrees (minimum) clockwise over 270 degrees.
  double valueToAngle(float normalized) const;

  // A track arc, the arc up to the value over it, a cap and a pointer at the value's angle.
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  bool onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

  // Pixels of vertical travel for the whole range in linear mode.
  static constexpr double kLinearRange = 200.0;
  // Shift divides every movement by this.
  static constexpr double kFineFactor = 10.0;
  // One wheel notch, as a part of the range.
  static constexpr float kWheelStep = 0.05f;

 private:
  int32_t mode() const;
  double angleAt(const CPoint& where) const;
  float normalizedAtAngle(double angle) const;
  void startFrom(const CPoint& where, bool fine);

  SharedBitmap handle_;
  CPoint startPoint_;
  float startValue_ = 0.0f;
  double startAngle_ = 0.0;
  bool fine_ = false;
};

}  // namespace VSTGUI
