#include "vstgui/crecordingdrawcontext.h"

namespace VSTGUI {

void CRecordingDrawContext::drawRect(const CRect& r, CDrawStyle style) {
  ops_.push_back({Operation::Kind::Rect, nullptr, toFrame(r), style,
                  style == kDrawStroked ? getFrameColor() : getFillColor(), {}});
}

void CRecordingDrawContext::drawString(const std::string& text, const CRect& r, CHoriTxtAlign) {
  ops_.push_back({Operation::Kind::String, nullptr, toFrame(r), kDrawFilled, getFontColor(), text});
}

void CRecordingDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint&) {
  ops_.push_back({Operation::Kind::Bitmap, nullptr, toFrame(dest), kDrawFilled, {}, bitmap.getResourceName()});
}

void CRecordingDrawContext::beginView(const CView& view) {
  ops_.push_back({Operation::Kind::View, &view, {}, kDrawFilled, {}, {}});
}

std::vector<const CView*> CRecordingDrawContext::drawnViews() const {
  std::vector<const CView*> views;
  for (const auto& op : ops_) {
    if (op.kind == Operation::Kind::View) views.push_back(op.view);
  }
  return views;
}

std::vector<std::string> CRecordingDrawContext::strings() const {
  std::vector<std::string> texts;
  for (const auto& op : ops_) {
    if (op.kind == Operation::Kind::String) texts.push_back(op.text);
  }
  return texts;
}

}  // namespace VSTGUI
