#pragma once

#include <string>

#include "vstgui/cbitmap.h"
#include "vstgui/ccolor.h"
#include "vstgui/cfont.h"
#include "vstgui/geometry.h"

namespace VSTGUI {

class CView;

enum CDrawStyle : int32_t { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };
enum CHoriTxtAlign : int32_t { kLeftText = 0, kCenterText, kRightText };

// Views draw in their parent's coordinates; containers move the offset for their children, so
// every primitive reaches the backend in frame coordinates.
class CDrawContext {
 public:
  virtual ~CDrawContext() = default;

  void setFillColor(const CColor& c) { fill_ = c; }
  void setFrameColor(const CColor& c) { frame_ = c; }
  void setFontColor(const CColor& c) { fontColor_ = c; }
  void setFont(SharedFont f) { font_ = std::move(f); }
  const CColor& getFillColor() const { return fill_; }
  const CColor& getFrameColor() const { return frame_; }
  const CColor& getFontColor() const { return fontColor_; }
  const SharedFont& getFont() const { return font_; }

  const CPoint& getOffset() const { return offset_; }
  void setOffset(const CPoint& p) { offset_ = p; }

  virtual void drawRect(const CRect& r, CDrawStyle style) = 0;
  virtual void drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) = 0;
  virtual void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& sourceOffset) = 0;
  // Told before each view draws; a backend may ignore it.
  virtual void beginView(const CView&) {}

 protected:
  CRect toFrame(CRect r) const { return r.offset(offset_.x, offset_.y); }

 private:
  CColor fill_ = kWhiteCColor;
  CColor frame_ = kBlackCColor;
  CColor fontColor_ = kBlackCColor;
  SharedFont font_ = normalFont();
  CPoint offset_;
};

}  // namespace VSTGUI
