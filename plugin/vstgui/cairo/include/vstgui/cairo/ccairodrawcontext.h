#pragma once

#include <cairo.h>

#include "vstgui/cdrawcontext.h"

namespace VSTGUI::Cairo {

// The draw context on a cairo surface, a window's or an image's. Frame coordinates are scaled
// to device pixels; everything is anti-aliased, and text goes through cairo's own font
// selection (fontconfig finds the family, "DejaVu Sans" on any Debian desktop).
class CCairoDrawContext : public CDrawContext {
 public:
  // Draws on cr, whose clip the caller may have set already, scale device pixels per unit.
  CCairoDrawContext(cairo_t* cr, double scale);
  ~CCairoDrawContext() override;
  CCairoDrawContext(const CCairoDrawContext&) = delete;
  CCairoDrawContext& operator=(const CCairoDrawContext&) = delete;

  void drawRect(const CRect& r, CDrawStyle style) override;
  void drawRoundRect(const CRect& r, CCoord radius, CDrawStyle style) override;
  void drawEllipse(const CRect& r, CDrawStyle style) override;
  void drawArc(const CRect& r, double startAngle, double endAngle, CDrawStyle style) override;
  void drawLine(const CPoint& from, const CPoint& to) override;
  void drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) override;
  CCoord getStringWidth(const std::string& text) override;
  // Bitmaps carry no pixels in this toolkit: nothing is drawn.
  void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& sourceOffset) override;

 protected:
  void clipChanged() override;

 private:
  void finish(CDrawStyle style);
  void selectFont();

  cairo_t* cr_;
};

}  // namespace VSTGUI::Cairo
