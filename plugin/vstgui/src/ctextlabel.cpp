/*
 * Shows fixed text instead of the control's value, using CParamDisplay's background and text
 * drawing; setting the same text again does not repaint.
 */
#include "vstgui/ctextlabel.h"

namespace VSTGUI {

CTextLabel::CTextLabel(const CRect& size, std::string text, SharedBitmap background, int32_t style)
    : CParamDisplay(size, std::move(background), style), text_(std::move(text)) {}

void CTextLabel::setText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  invalid();
}

void CTextLabel::draw(CDrawContext* context) {
  drawBack(context);
  drawText(context, text_);
}

}  // namespace VSTGUI
