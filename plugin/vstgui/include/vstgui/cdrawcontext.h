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

// What views draw through. Views draw in their parent's coordinates; containers move the offset
// for their children, so every primitive reaches the backend in frame coordinates. A backend
// (a cairo surface, a recording for tests) implements the primitives; views never know which.
class CDrawContext {
 public:
  virtual ~CDrawContext() = default;

  void setFillColor(const CColor& c) { fill_ = c; }
  void setFrameColor(const CColor& c) { frame_ = c; }
  void setFontColor(const CColor& c) { fontColor_ = c; }
  void setFont(SharedFont f) { font_ = std::move(f); }
  void setLineWidth(CCoord width) { lineWidth_ = width; }
  const CColor& getFillColor() const { return fill_; }
  const CColor& getFrameColor() const { return frame_; }
  const CColor& getFontColor() const { return fontColor_; }
  const SharedFont& getFont() const { return font_; }
  CCoord getLineWidth() const { return lineWidth_; }

  const CPoint& getOffset() const { return offset_; }
  void setOffset(const CPoint& p) { offset_ = p; }

  // Nothing is drawn outside the clip rectangle. Both take the current (offset) coordinates.
  void setClipRect(const CRect& r);
  CRect getClipRect() const;
  void resetClipRect();

  // Filled with the fill colour, stroked with the frame colour and the line width.
  virtual void drawRect(const CRect& r, CDrawStyle style) = 0;
  virtual void drawRoundRect(const CRect& r, CCoord radius, CDrawStyle style) = 0;
  virtual void drawEllipse(const CRect& r, CDrawStyle style) = 0;
  // Part of the ellipse in r, from startAngle to endAngle in degrees, clockwise from three o'clock.
  virtual void drawArc(const CRect& r, double startAngle, double endAngle, CDrawStyle style) = 0;
  virtual void drawLine(const CPoint& from, const CPoint& to) = 0;
  // One line of text in the font and font colour, centred vertically in r.
  virtual void drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) = 0;
  virtual CCoord getStringWidth(const std::string& text) = 0;
  virtual void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& sourceOffset) = 0;
  // Told before each view draws; a backend may ignore it.
  virtual void beginView(const CView&) {}

 protected:
  CRect toFrame(CRect r) const { return r.offset(offset_.x, offset_.y); }
  CPoint toFrame(CPoint p) const { return p.offset(offset_.x, offset_.y); }
  // The clip in frame coordinates.
  const CRect& frameClip() const { return clip_; }
  // The clip rectangle changed; a backend applies frameClip().
  virtual void clipChanged() {}

 private:
  static constexpr CCoord kUnbounded = 1.0e9;
  CColor fill_ = kWhiteCColor;
  CColor frame_ = kBlackCColor;
  CColor fontColor_ = kBlackCColor;
  SharedFont font_ = normalFont();
  CCoord lineWidth_ = 1.0;
  CPoint offset_;
  CRect clip_{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
};

}  // namespace VSTGUI
