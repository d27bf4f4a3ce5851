/*
 * Declares a control that shows its value as text over a filled background and a frame. Its style
 * bits, colours, font, alignment, precision and optional value-to-string function are stored here
 * for draw, which is split into drawBack and drawText so subclasses can reuse either half.
 */
#pragma once

#include <functional>
#include <string>

#include "vstgui/ccolor.h"
#include "vstgui/cdrawcontext.h"
#include "vstgui/cfont.h"
#include "vstgui/ccontrol.h"

namespace VSTGUI {

// Draws its value as text over a background and a frame.
class CParamDisplay : public CControl {
 public:
  // Flags are combined with bitwise OR into one style word.
  enum Style : int32_t {
    kNoTextStyle = 1 << 5,
    kNoDrawStyle = 1 << 6,
    kNoFrame = 1 << 8,
  };
  using ValueToString = std::function<bool(float value, std::string& text)>;

  CParamDisplay(const CRect& size, SharedBitmap background = nullptr, int32_t style = 0);

  void setStyle(int32_t style);
  int32_t getStyle() const { return style_; }
  void setBackColor(const CColor& c);
  const CColor& getBackColor() const { return backColor_; }
  void setFrameColor(const CColor& c);
  const CColor& getFrameColor() const { return frameColor_; }
  void setFontColor(const CColor& c);
  const CColor& getFontColor() const { return fontColor_; }
  void setFont(SharedFont font);
  const SharedFont& getFont() const { return font_; }
  void setHoriAlign(CHoriTxtAlign align) { align_ = align; }
  CHoriTxtAlign getHoriAlign() const { return align_; }
  // Digits after the decimal point; 2 unless set.
  void setPrecision(int32_t digits) { precision_ = digits; }
  void setValueToStringFunction(ValueToString f) { valueToString_ = std::move(f); }

  void draw(CDrawContext* context) override;

 protected:
  void drawBack(CDrawContext* context);
  void drawText(CDrawContext* context, const std::string& text);

 private:
  int32_t style_;
  CColor backColor_ = kBlackCColor;
  CColor frameColor_ = kBlackCColor;
  CColor fontColor_ = kWhiteCColor;
  SharedFont font_ = normalFont();
  CHoriTxtAlign align_ = kCenterText;
  int32_t precision_ = 2;
  // Empty unless a function is set.
  ValueToString valueToString_;
};

}  // namespace VSTGUI
