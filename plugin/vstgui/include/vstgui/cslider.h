#pragma once

#include <cstdint>

#include "vstgui/ccontrol.h"

namespace VSTGUI {

// A handle that moves along the slider; a click places it under the mouse and a drag moves it.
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

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

 private:
  bool vertical() const { return (style_ & kHorizontal) == 0; }
  CPoint handleSize() const;
  float valueAt(const CPoint& where) const;

  SharedBitmap handle_;
  CPoint offsetHandle_;
  int32_t style_;
  int32_t minPos_;
  int32_t maxPos_;
};

class CVerticalSlider : public CSlider {
 public:
  CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
                  SharedBitmap handle, SharedBitmap background, const CPoint& offset = {},
                  int32_t style = kBottom);
};

}  // namespace VSTGUI
