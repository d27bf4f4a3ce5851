#pragma once

#include <cstdint>

#include "vstgui/ccontrol.h"

namespace VSTGUI {

// Flips between minimum and maximum on each left click.
class COnOffButton : public CControl {
 public:
  COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
               SharedBitmap background = nullptr);

  bool isOn() const { return getValue() == getMax(); }
  // A face that is lit while the button is on.
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};

}  // namespace VSTGUI
