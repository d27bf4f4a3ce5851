// The GDI+ backend draws each control class as a user reads it, as the cairo backend does:
// checked on the pixels that would show a fault.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing_cases.hpp"
#include "vstgui/vstgui.h"
#include "vstgui/win32/cgdiplusdrawcontext.h"
#include "vstgui/win32/gdiplussession.h"
#include "vstgui/win32/offscreen.h"

using namespace VSTGUI;

namespace {
CColor colorOf(uint32_t pixel) {
  return CColor(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel));
}

// A picture of one view on black, scale pixels per unit.
class Picture {
 public:
  Picture(CView& view, int width, int height, double scale = 1.0) {
    image_.width = width;
    image_.height = height;
    image_.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    Win32::GdiplusSession gdiplus;
    EXPECT_TRUE(gdiplus.ok());
    Gdiplus::Bitmap bitmap(width, height, width * 4, PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(image_.pixels.data()));
    Gdiplus::Graphics graphics(&bitmap);
    graphics.Clear(Gdiplus::Color(255, 0, 0, 0));
    Win32::CGdiplusDrawContext context(graphics, scale);
    view.draw(&context);
  }
  explicit Picture(Win32::Image image) : image_(std::move(image)) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  CColor at(int x, int y) const { return colorOf(image_.at(x, y)); }
  // Pixels neither black nor white: the blend of an anti-aliased edge.
  int blendedPixels() const {
    int blended = 0;
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        const CColor c = at(x, y);
        if (c != kBlackCColor && c != CColor(255, 255, 255)) ++blended;
      }
    }
    return blended;
  }

 private:
  Win32::Image image_;
};
}  // namespace

TEST(GdiplusDrawing, KnobValueArcFollowsTheValue) { drawing_cases::knobValueArcFollowsTheValue<Picture>({6, 31}); }

TEST(GdiplusDrawing, SliderFillsItsTrackUpToAPlainHandle) {
  // The row of the handle's lower edge too: wine's GDI+ draws shapes without anti-aliasing.
  drawing_cases::sliderFillsItsTrackUpToAPlainHandle<Picture>({{10, 48}});
}

TEST(GdiplusDrawing, ButtonIsLitWhileOn) { drawing_cases::buttonIsLitWhileOn<Picture>(); }

TEST(GdiplusDrawing, SwitchLightsOnlyTheSelectedSegment) {
  drawing_cases::switchLightsOnlyTheSelectedSegment<Picture>();
}

TEST(GdiplusDrawing, TextIsDrawnInsideTheLabelOnItsAlignedSide) {
  drawing_cases::textIsDrawnInsideTheLabelOnItsAlignedSide<Picture>();
}

TEST(GdiplusDrawing, TextIsAntiAliasedAndMeasuredAtItsSize) {
  CTextLabel label(CRect(0, 0, 200, 30), "CUTOFF");
  label.setFont(std::make_shared<const CFontDesc>("DejaVu Sans", 12.0));
  label.setFontColor(kWhiteCColor);
  label.setBackColor(kTransparentCColor);
  label.setStyle(CParamDisplay::kNoFrame);
  const Picture picture(label, 200, 30);
  EXPECT_GT(picture.blendedPixels(), 10);

  Win32::GdiplusSession gdiplus;
  Gdiplus::Bitmap bitmap(10, 10, PixelFormat32bppRGB);
  Gdiplus::Graphics graphics(&bitmap);
  Win32::CGdiplusDrawContext context(graphics, 2.0);
  context.setFont(std::make_shared<const CFontDesc>("DejaVu Sans", 12.0));
  const CCoord normal = context.getStringWidth("CUTOFF");
  EXPECT_GT(normal, 30.0);
  EXPECT_LT(normal, 70.0);
  // Frame units, whatever the scale; twice the size, about twice the width.
  context.setFont(std::make_shared<const CFontDesc>("DejaVu Sans", 24.0));
  EXPECT_NEAR(context.getStringWidth("CUTOFF"), 2 * normal, 2.0);
  EXPECT_EQ(context.getStringWidth(""), 0.0);
}

TEST(GdiplusDrawing, TextKeepsItsProportionsAtEveryScale) {
  // Wine's GDI+ puts each letter on a whole pixel.
  drawing_cases::textKeepsItsProportionsAtEveryScale<Picture>(0.35);
}

TEST(GdiplusDrawing, FontFamiliesTheSystemLacksFallBack) {
  Win32::GdiplusSession gdiplus;
  // Verdana where the system has it (every Windows), the description's own family elsewhere.
  const std::wstring dejaVu = Win32::CGdiplusDrawContext::familyFor("DejaVu Sans");
  EXPECT_TRUE(dejaVu == L"Verdana" || dejaVu == L"DejaVu Sans");
  const std::wstring missing = Win32::CGdiplusDrawContext::familyFor("No Such Family 7");
  EXPECT_FALSE(missing.empty());
  EXPECT_NE(missing, L"No Such Family 7");
  EXPECT_EQ(Win32::CGdiplusDrawContext::familyFor(""), missing);
}

TEST(GdiplusDrawing, ParamDisplayDrawsItsValueText) { drawing_cases::paramDisplayDrawsItsValueText<Picture>(); }

TEST(GdiplusDrawing, PanelHasItsBackgroundAndALighterEdgeAndClipsItsChildren) {
  drawing_cases::panelHasItsBackgroundAndALighterEdgeAndClipsItsChildren<Picture>();
}

TEST(GdiplusDrawing, DrawingStaysInsideTheCallersClip) {
  CFrame frame(CRect(0, 0, 100, 100));
  auto* box = new CViewContainer(CRect(0, 0, 100, 100));
  box->setBackgroundColor(CColor(10, 20, 30));
  frame.addView(box);
  std::vector<uint32_t> pixels(100 * 100, 0);
  {
    Win32::GdiplusSession gdiplus;
    Gdiplus::Bitmap bitmap(100, 100, 400, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(pixels.data()));
    Gdiplus::Graphics graphics(&bitmap);
    graphics.Clear(Gdiplus::Color(255, 0, 0, 0));
    graphics.SetClip(Gdiplus::Rect(50, 0, 50, 100));  // a window's dirty part
    Win32::CGdiplusDrawContext context(graphics, 1.0);
    frame.drawRect(&context, CRect(0, 0, 100, 100));
  }
  EXPECT_EQ(colorOf(pixels[50 * 100 + 75]), CColor(10, 20, 30));
  EXPECT_EQ(colorOf(pixels[50 * 100 + 25]), kBlackCColor);
}

TEST(GdiplusDrawing, OffscreenPictureTakesTheZoomAndTheScale) {
  drawing_cases::offscreenPictureTakesTheZoomAndTheScale<Picture>(Win32::renderFrame);
  // No GDI+ is left running.
  EXPECT_EQ(Win32::GdiplusSession::count(), 0);
}

TEST(GdiplusDrawing, PictureWithNoRoomIsEmpty) {
  CFrame frame(CRect(0, 0, 20000, 10));
  EXPECT_EQ(Win32::renderFrame(frame, 2.0).pixels.size(), 0u);
  EXPECT_FALSE(Win32::writePng(Win32::Image{}, "never.png"));
}
