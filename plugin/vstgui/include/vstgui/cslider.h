#pragma once

#include <cstdint>

#include "vstgui/ccontrol.h"

namespace VSTGUI {

// A handle that moves along the slider; a click places it under the mouse and a drag moves it.
// With Shift the handle does not jump: the drag moves it ten times finer. The wheel steps it (a
// stepped slider a step a notch).
class CSlider : public CControl {
 public:
  enum Style : int32_t {
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kLeft = 1 << 2,
    kRight = 1 << 3,
    kTop = 1 << 4,
    kBottom = 1 << 5,
  };

  CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
          SharedBitmap handle, SharedBitmap background, const CPoint& offset, int32_t style);

  void setOffsetHandle(const CPoint& offset);
  const CPoint& getOffsetHandle() const { return offsetHandle_; }
  void setHandle(SharedBitmap handle);
  const SharedBitmap& getHandle() const { return handle_; }
  int32_t getStyle() const { return style_; }
  void setStyle(int32_t style);

  // Where the handle is drawn, in the parent's coordinates.
  CRect getHandleRect() const;

  // A track, the part of it up to the value, and a plain handle (a handle bitmap without
  // pixels, which is all the toolkit has, gives the handle its size only).
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  bool onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

  static constexpr double kFineFactor = 10.0;
  static constexpr float kWheelStep = 0.05f;

 private:
  bool vertical() const { return (style_ & kHorizontal) == 0; }
  CPoint handleSize() const;
  CCoord travel() const;
  float valueAt(const CPoint& where) const;
  // Where a drag with Shift started, and the value then.
  bool fine_ = false;
  CPoint fineStart_;
  float fineStartValue_ = 0.0f;

  SharedBitmap handle_;
  CPoint offsetHandle_;
  int32_t style_;
  int32_t minPos_;
  int32_t maxPos_;
};

class CVerticalSlider : public CSlider {
 public:
  CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
                  SharedBitmap handle, SharedBitmap background, const CPoint& offset = {}, int32_t style = kBottom);
};

}  // namespace VSTGUI
