#pragma once

#include <cstdint>

#include "vstgui/ccontrol.h"

namespace VSTGUI {

// A switch of several positions stacked from top to bottom; position i has the value
// i / (positions - 1) of the range.
class CVerticalSwitch : public CControl {
 public:
  CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background,
                  int32_t positions = 2);

  void setNumPositions(int32_t positions);
  int32_t getNumPositions() const { return positions_; }
  int32_t getPosition() const;

  // The positions as segments of one face, the selected one lit.
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  // One position per notch.
  bool onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

 private:
  void moveTo(const CPoint& where);
  int32_t positions_;
};

}  // namespace VSTGUI
