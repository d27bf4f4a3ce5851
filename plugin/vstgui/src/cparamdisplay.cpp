/*
 * Shows a control's value as text over a background. draw first turns the value into a string: it
 * uses the valueToString_ callback when one is set and accepts the value, and otherwise prints it
 * with precision_ decimals. It then paints the background and the text. CTextLabel reuses drawBack
 * and drawText with fixed text. The setters repaint through invalid.
 */
#include "vstgui/cparamdisplay.h"

#include <cstdio>

namespace VSTGUI {

// A display has no listener and uses tag -1; it only shows a value.
CParamDisplay::CParamDisplay(const CRect& size, SharedBitmap background, int32_t style)
    : CControl(size, nullptr, -1, std::move(background)), style_(style) {}

void CParamDisplay::setStyle(int32_t style) {
  if (style_ == style) return;
  style_ = style;
  invalid();
}

void CParamDisplay::setBackColor(const CColor& c) {
  backColor_ = c;
  invalid();
}

void CParamDisplay::setFrameColor(const CColor& c) {
  frameColor_ = c;
  invalid();
}

void CParamDisplay::setFontColor(const CColor& c) {
  fontColor_ = c;
  invalid();
}

void CParamDisplay::setFont(SharedFont font) {
  // A null font is ignored, so drawText never receives a null font from here.
  if (!font) return;
  font_ = std::move(font);
  invalid();
}

void CParamDisplay::drawBack(CDrawContext* context) {
  // A background bitmap replaces the fill colour. Without a bitmap the rectangle is filled, unless
  // the view is transparent or kNoDrawStyle is set.
  if (getBackground()) {
    CView::draw(context);
  } else if (!getTransparency() && !(style_ & kNoDrawStyle)) {
    context->setFillColor(backColor_);
    context->drawRect(getViewSize(), kDrawFilled);
  }
  // The frame is stroked over a bitmap as well, unless the view is transparent or kNoFrame is set.
  if (!getTransparency() && !(style_ & kNoFrame)) {
    context->setFrameColor(frameColor_);
    context->drawRect(getViewSize(), kDrawStroked);
  }
}

void CParamDisplay::drawText(CDrawContext* context, const std::string& text) {
  // With kNoTextStyle only the background is drawn.
  if (style_ & kNoTextStyle) return;
  context->setFont(font_);
  context->setFontColor(fontColor_);
  context->drawString(text, getViewSize(), align_);
}

void CParamDisplay::draw(CDrawContext* context) {
  std::string text;
  // The callback is tried first. If it is absent or returns false, the value is printed with
  // precision_ digits after the point; for example, 0.5 at precision 2 gives 0.50.
  if (!valueToString_ || !valueToString_(getValue(), text)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", precision_, static_cast<double>(getValue()));
    text = buffer;
  }
  drawBack(context);
  drawText(context, text);
}

}  // namespace VSTGUI
