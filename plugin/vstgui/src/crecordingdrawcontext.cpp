/*
 * Records drawing calls as a list of Operation entries in ops_ instead of rendering them. Each
 * entry keeps its kind, its rectangle as given by toFrame, its style and colour, and the clip from
 * frameClip at the time of the call. Every shape goes through add, and the specific methods then
 * patch the entry that add just pushed with a radius, angles, text or a colour. drawnViews and
 * strings collect the entries of kind View and String in the order they were recorded.
 */
#include "vstgui/crecordingdrawcontext.h"

namespace VSTGUI {

void CRecordingDrawContext::add(Operation::Kind kind, const CRect& r, CDrawStyle style) {
  Operation op;
  op.kind = kind;
  op.rect = toFrame(r);
  op.style = style;
  // Stroked shapes take the frame colour; filled and filled-and-stroked shapes take the fill
  // colour.
  op.color = style == kDrawStroked ? getFrameColor() : getFillColor();
  op.clip = frameClip();
  ops_.push_back(std::move(op));
}

void CRecordingDrawContext::drawRect(const CRect& r, CDrawStyle style) { add(Operation::Kind::Rect, r, style); }

void CRecordingDrawContext::drawRoundRect(const CRect& r, CCoord radius, CDrawStyle style) {
  // Rounded rectangles are recorded as Rect entries that differ only by their radius.
  add(Operation::Kind::Rect, r, style);
  ops_.back().radius = radius;
}

void CRecordingDrawContext::drawEllipse(const CRect& r, CDrawStyle style) { add(Operation::Kind::Ellipse, r, style); }

void CRecordingDrawContext::drawArc(const CRect& r, double startAngle, double endAngle, CDrawStyle style) {
  add(Operation::Kind::Arc, r, style);
  ops_.back().startAngle = startAngle;
  ops_.back().endAngle = endAngle;
}

void CRecordingDrawContext::drawLine(const CPoint& from, const CPoint& to) {
  // A line is kept as the rectangle between its two end points and counts as stroked, so it
  // carries the frame colour.
  add(Operation::Kind::Line, CRect(from.x, from.y, to.x, to.y), kDrawStroked);
}

// The alignment is dropped; the entry keeps the font colour and the text.
void CRecordingDrawContext::drawString(const std::string& text, const CRect& r, CHoriTxtAlign) {
  add(Operation::Kind::String, r, kDrawFilled);
  ops_.back().color = getFontColor();
  ops_.back().text = text;
}

CCoord CRecordingDrawContext::getStringWidth(const std::string& text) {
  const double size = getFont() ? getFont()->getSize() : 12.0;
  // Width is estimated without a font engine, as character count times font size times
  // kCharacterWidth, with size 12 when no font is set. The count is in bytes, so a multi-byte
  // character counts more than once.
  return static_cast<CCoord>(text.size()) * size * kCharacterWidth;
}

void CRecordingDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint&) {
  add(Operation::Kind::Bitmap, dest, kDrawFilled);
  // Bitmaps carry no colour; their resource name goes in the text field.
  ops_.back().color = {};
  ops_.back().text = bitmap.getResourceName();
}

void CRecordingDrawContext::beginView(const CView& view) {
  // A view marker holds only the view and the clip in force when the view starts drawing.
  Operation op;
  op.view = &view;
  op.clip = frameClip();
  ops_.push_back(std::move(op));
}

// Views come back in the order their markers were recorded, which is drawing order.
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
