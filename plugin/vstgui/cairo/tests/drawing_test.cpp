// The cairo backend draws each control class as a user reads it: checked on the pixels that
// would show a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "drawing_cases.hpp"
#include "vstgui/cairo/ccairodrawcontext.h"
#include "vstgui/cairo/offscreen.h"
#include "vstgui/vstgui.h"

using namespace VSTGUI;

namespace {
// A picture of one view on black, scale pixels per unit.
class Picture {
 public:
  // Fills the whole surface with opaque black, then lets the view draw onto it through a cairo
  // context whose scale multiplies every unit. The width and height are surface pixels, so a view
  // of 40 units at scale 2 needs 80 pixels to show whole.
  Picture(CView& view, int width, int height, double scale = 1.0)
      : image_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    cairo_t* cr = cairo_create(image_.get());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
      // The inner block ends the context's life before cairo_destroy releases cr.
      Cairo::CCairoDrawContext context(cr, scale);
      view.draw(&context);
    }
    cairo_destroy(cr);
    // Cairo may hold drawing back; flushing puts it in the pixel data before at() reads that
    // memory directly.
    cairo_surface_flush(image_.get());
  }
  // Wraps a surface already rendered elsewhere, such as the result of the offscreen renderer.
  explicit Picture(Cairo::ImageSurface image) : image_(std::move(image)) {}

  int width() const { return cairo_image_surface_get_width(image_.get()); }
  int height() const { return cairo_image_surface_get_height(image_.get()); }
  // Cairo stores an ARGB32 pixel as one native-endian 32-bit word with alpha in the top byte and
  // colour premultiplied by alpha. Rows may be padded, hence the stride. The word 0xFF336699 gives
  // red 0x33, green 0x66, blue 0x99 and alpha 0xFF.
  CColor at(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(image_.get()) + y * cairo_image_surface_get_stride(image_.get());
    uint32_t argb = 0;
    std::memcpy(&argb, row + 4 * x, 4);
    return CColor(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                  static_cast<uint8_t>(argb >> 24));
  }

 private:
  Cairo::ImageSurface image_;
};
}  // namespace

TEST(CairoDrawing, KnobValueArcFollowsTheValue) { drawing_cases::knobValueArcFollowsTheValue<Picture>({7, 33}); }

TEST(CairoDrawing, SliderFillsItsTrackUpToAPlainHandle) {
  drawing_cases::sliderFillsItsTrackUpToAPlainHandle<Picture>();
}

TEST(CairoDrawing, ButtonIsLitWhileOn) { drawing_cases::buttonIsLitWhileOn<Picture>(); }

TEST(CairoDrawing, SwitchLightsOnlyTheSelectedSegment) { drawing_cases::switchLightsOnlyTheSelectedSegment<Picture>(); }

TEST(CairoDrawing, TextIsDrawnInsideTheLabelOnItsAlignedSide) {
  drawing_cases::textIsDrawnInsideTheLabelOnItsAlignedSide<Picture>();
}

TEST(CairoDrawing, TextKeepsItsProportionsAtEveryScale) {
  drawing_cases::textKeepsItsProportionsAtEveryScale<Picture>(0.2);
}

TEST(CairoDrawing, ParamDisplayDrawsItsValueText) { drawing_cases::paramDisplayDrawsItsValueText<Picture>(); }

TEST(CairoDrawing, PanelHasItsBackgroundAndALighterEdgeAndClipsItsChildren) {
  drawing_cases::panelHasItsBackgroundAndALighterEdgeAndClipsItsChildren<Picture>();
}

// The shared case receives the cairo offscreen renderer to produce its pictures.
TEST(CairoDrawing, OffscreenPictureTakesTheZoomAndTheScale) {
  drawing_cases::offscreenPictureTakesTheZoomAndTheScale<Picture>(Cairo::renderFrame);
}
