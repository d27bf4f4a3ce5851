#pragma once

#include <map>
#include <memory>
#include <string>

#include "vstgui/cdrawcontext.h"

namespace Gdiplus {
class Bitmap;
class Font;
class FontFamily;
class Graphics;
class GraphicsPath;
class Matrix;
class Region;
class StringFormat;
}  // namespace Gdiplus

namespace VSTGUI::Win32 {

// The draw context on a GDI+ surface, a window's back buffer or an image. Frame coordinates are
// scaled to device pixels, every pixel covering the unit square right and below its corner as
// in cairo; shapes and text are anti-aliased. GDI+ must be running (see GdiplusSession).
class CGdiplusDrawContext : public CDrawContext {
 public:
  // Draws on graphics, whose clip the caller may have set already, scale device pixels per unit.
  CGdiplusDrawContext(Gdiplus::Graphics& graphics, double scale);
  ~CGdiplusDrawContext() override;
  CGdiplusDrawContext(const CGdiplusDrawContext&) = delete;
  CGdiplusDrawContext& operator=(const CGdiplusDrawContext&) = delete;

  void drawRect(const CRect& r, CDrawStyle style) override;
  void drawRoundRect(const CRect& r, CCoord radius, CDrawStyle style) override;
  void drawEllipse(const CRect& r, CDrawStyle style) override;
  void drawArc(const CRect& r, double startAngle, double endAngle, CDrawStyle style) override;
  void drawLine(const CPoint& from, const CPoint& to) override;
  void drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) override;
  CCoord getStringWidth(const std::string& text) override;
  // Bitmaps carry no pixels in this toolkit: nothing is drawn.
  void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& sourceOffset) override;

  // The family GDI+ draws a description's font name with: "DejaVu Sans", which few Windows
  // systems have, becomes Verdana, which every one has and whose wide letters set the same way;
  // a family the system lacks becomes the next one that it has, at last its sans serif.
  static std::wstring familyFor(const std::string& name);

 protected:
  void clipChanged() override;

 private:
  struct FontEntry;
  void toFrameUnits();
  FontEntry& currentFont();
  // How far the character moves the pen in the font, in frame units.
  double advance(FontEntry& font, wchar_t character);
  void fillAndStroke(const Gdiplus::GraphicsPath& path, CDrawStyle style);
  void stroke(const Gdiplus::GraphicsPath& path);

  Gdiplus::Graphics& graphics_;
  double scale_;
  unsigned state_ = 0;  // the caller's graphics state, given back at the end
  std::unique_ptr<Gdiplus::Region> callerClip_;
  std::unique_ptr<Gdiplus::Matrix> callerTransform_;
  std::unique_ptr<Gdiplus::StringFormat> format_;
  std::map<std::string, std::unique_ptr<FontEntry>> fonts_;
  // Where advances are measured: no transform, one pixel per unit.
  std::unique_ptr<Gdiplus::Bitmap> probe_;
  std::unique_ptr<Gdiplus::Graphics> measure_;
};

}  // namespace VSTGUI::Win32
