// The GDI+ backend draws each control class as a user reads it, as the cairo backend does:
// checked on the pixels that would show a fault.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vstgui/ctheme.h"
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
  // Pixels that are not black within [x0, x1) by [y0, y1).
  int litPixels(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const CColor c = at(x, y);
        if (c.red > 40 || c.green > 40 || c.blue > 40) ++lit;
      }
    }
    return lit;
  }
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

TEST(GdiplusDrawing, KnobValueArcFollowsTheValue) {
  // The arc has radius 18 around (20, 20): straight up is half way, three o'clock five sixths,
  // and (6, 31) lies just after the start at the lower left.
  struct Case {
    float value;
    int x, y;
    bool lit;
  };
  const Case cases[] = {
      {0.25f, 20, 2, false}, {0.75f, 20, 2, true}, {0.8f, 38, 20, false},
      {0.9f, 38, 20, true},  {0.0f, 6, 31, false}, {0.1f, 6, 31, true},
  };
  for (const Case& c : cases) {
    CKnob knob(CRect(0, 0, 40, 40), nullptr, 1, nullptr);
    knob.setValue(c.value);
    const Picture picture(knob, 40, 40);
    EXPECT_EQ(picture.at(c.x, c.y), c.lit ? theme::kValue : theme::kTrack) << c.value << " at " << c.x << ", " << c.y;
  }
}

TEST(GdiplusDrawing, SliderFillsItsTrackUpToAPlainHandle) {
  CVerticalSlider slider(CRect(0, 0, 20, 90), nullptr, 1, 0, 1, std::make_shared<CBitmap>("missing.bmp"), nullptr);
  slider.setValue(0.5f);  // handle 40 to 50
  const Picture picture(slider, 20, 90);
  EXPECT_EQ(picture.at(10, 70), theme::kValue);  // below the handle: the value part
  EXPECT_EQ(picture.at(10, 20), theme::kTrack);  // above it
  EXPECT_EQ(picture.at(4, 43), theme::kPointer);
  EXPECT_EQ(picture.at(10, 45), theme::kHandleLine);
  EXPECT_EQ(picture.at(10, 43), theme::kPointer);
  EXPECT_EQ(picture.at(10, 48), theme::kPointer);
}

TEST(GdiplusDrawing, ButtonIsLitWhileOn) {
  for (const bool on : {false, true}) {
    COnOffButton button(CRect(0, 0, 18, 18));
    button.setValue(on ? 1.0f : 0.0f);
    const Picture picture(button, 18, 18);
    EXPECT_EQ(picture.at(9, 9), on ? theme::kLit : theme::kBody) << on;
  }
}

TEST(GdiplusDrawing, SwitchLightsOnlyTheSelectedSegment) {
  for (int position = 0; position < 4; ++position) {
    CVerticalSwitch selector(CRect(0, 0, 20, 80), nullptr, 1, nullptr, 4);
    selector.setValueNormalized(static_cast<float>(position) / 3.0f);
    const Picture picture(selector, 20, 80);
    for (int segment = 0; segment < 4; ++segment)
      EXPECT_EQ(picture.at(10, 20 * segment + 10), segment == position ? theme::kLit : theme::kBody)
          << position << " " << segment;
  }
}

TEST(GdiplusDrawing, TextIsDrawnInsideTheLabelOnItsAlignedSide) {
  struct Case {
    CHoriTxtAlign align;
    int left, right;  // the part of the label that carries the text
  };
  const Case cases[] = {{kLeftText, 20, 80}, {kCenterText, 80, 140}, {kRightText, 140, 200}};
  for (const Case& c : cases) {
    CTextLabel label(CRect(20, 10, 200, 30), "OSC");
    label.setFont(std::make_shared<const CFontDesc>("DejaVu Sans", 12.0));
    label.setFontColor(kWhiteCColor);
    label.setBackColor(kTransparentCColor);
    label.setStyle(CParamDisplay::kNoFrame);
    label.setHoriAlign(c.align);
    const Picture picture(label, 220, 40);
    EXPECT_GT(picture.litPixels(c.left, 10, c.right, 30), 20) << c.align;
    EXPECT_EQ(picture.litPixels(0, 0, 220, 40), picture.litPixels(c.left, 10, c.right, 30)) << c.align;
  }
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

TEST(GdiplusDrawing, ParamDisplayDrawsItsValueText) {
  CParamDisplay display(CRect(0, 0, 60, 16));
  display.setFontColor(kWhiteCColor);
  display.setBackColor(kBlackCColor);
  display.setFrameColor(kBlackCColor);
  const Picture empty(display, 60, 16);
  display.setValueToStringFunction([](float, std::string& text) {
    text = "800 Hz";
    return true;
  });
  const Picture shown(display, 60, 16);
  EXPECT_GT(empty.litPixels(0, 0, 60, 16), 0);  // "0.00"
  EXPECT_NE(shown.litPixels(0, 0, 60, 16), empty.litPixels(0, 0, 60, 16));
}

TEST(GdiplusDrawing, PanelHasItsBackgroundAndALighterEdgeAndClipsItsChildren) {
  CFrame frame(CRect(0, 0, 120, 120));
  auto* editor = new CViewContainer(CRect(0, 0, 120, 120));
  editor->setBackgroundColor(kBlackCColor);
  auto* panel = new CViewContainer(CRect(10, 10, 110, 110));
  panel->setBackgroundColor(CColor(43, 48, 56));
  // A hidden page slider: its handle lies 20 to the left of the slider, outside it.
  auto* slider = new CVerticalSlider(CRect(40, 10, 60, 90), nullptr, 1, 0, 1, nullptr, nullptr);
  slider->setOffsetHandle(CPoint(-20, 0));
  panel->addView(slider);
  editor->addView(panel);
  frame.addView(editor);
  const Picture picture(frame, 120, 120);
  EXPECT_EQ(picture.at(60, 100), CColor(43, 48, 56));
  EXPECT_EQ(picture.at(60, 10), theme::lighter(CColor(43, 48, 56), 24));
  EXPECT_EQ(picture.at(5, 5), kBlackCColor);
  EXPECT_EQ(picture.at(40, 100), CColor(43, 48, 56));
  EXPECT_EQ(picture.at(45, 95), CColor(43, 48, 56));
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
  CFrame frame(CRect(0, 0, 100, 50));
  auto* box = new CViewContainer(CRect(0, 0, 100, 50));
  box->setBackgroundColor(CColor(10, 20, 30));
  auto* button = new COnOffButton(CRect(10, 10, 28, 28));
  button->setValue(1.0f);
  box->addView(button);
  frame.addView(box);
  frame.setZoom(1.5);
  frame.setSize(150, 75);
  const Picture picture(Win32::renderFrame(frame, 2.0));
  EXPECT_EQ(picture.width(), 300);
  EXPECT_EQ(picture.height(), 150);
  // The button's centre (19, 19) three times as far out; the box fills the rest.
  EXPECT_EQ(picture.at(57, 57), theme::kLit);
  EXPECT_EQ(picture.at(120, 100), CColor(10, 20, 30));
  // No GDI+ is left running.
  EXPECT_EQ(Win32::GdiplusSession::count(), 0);
}

TEST(GdiplusDrawing, PictureWithNoRoomIsEmpty) {
  CFrame frame(CRect(0, 0, 20000, 10));
  EXPECT_EQ(Win32::renderFrame(frame, 2.0).pixels.size(), 0u);
  EXPECT_FALSE(Win32::writePng(Win32::Image{}, "never.png"));
}
