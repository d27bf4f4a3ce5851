#pragma once

#include <string>
#include <vector>

#include "vstgui/cdrawcontext.h"

namespace VSTGUI {

// A draw context that keeps what was drawn, in frame coordinates: the headless backend.
class CRecordingDrawContext : public CDrawContext {
 public:
  struct Operation {
    enum class Kind { View, Rect, String, Bitmap, Ellipse, Arc, Line };
    Kind kind = Kind::View;
    const CView* view = nullptr;  // Kind::View
    CRect rect;                   // a line runs from (left, top) to (right, bottom)
    CDrawStyle style = kDrawStroked;
    CColor color;
    std::string text;         // the string, or the bitmap's resource name
    double startAngle = 0.0;  // Kind::Arc, in degrees
    double endAngle = 0.0;
    CCoord radius = 0.0;  // a rounded rectangle's corners
    CRect clip;           // the clip rectangle it was drawn in
  };

  // Each character is taken as wide as this part of the font size.
  static constexpr double kCharacterWidth = 0.6;

  void drawRect(const CRect& r, CDrawStyle style) override;
  void drawRoundRect(const CRect& r, CCoord radius, CDrawStyle style) override;
  void drawEllipse(const CRect& r, CDrawStyle style) override;
  void drawArc(const CRect& r, double startAngle, double endAngle, CDrawStyle style) override;
  void drawLine(const CPoint& from, const CPoint& to) override;
  void drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) override;
  CCoord getStringWidth(const std::string& text) override;
  void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& sourceOffset) override;
  void beginView(const CView& view) override;

  const std::vector<Operation>& operations() const { return ops_; }
  // The views in the order they drew.
  std::vector<const CView*> drawnViews() const;
  std::vector<std::string> strings() const;
  void clear() { ops_.clear(); }

 private:
  void add(Operation::Kind kind, const CRect& r, CDrawStyle style);
  std::vector<Operation> ops_;
};

}  // namespace VSTGUI
