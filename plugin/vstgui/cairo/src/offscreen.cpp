/*
 * Renders a frame into a new ARGB image by drawing it through a CCairoDrawContext on a black
 * background, and writes images out as PNG.
 */
#include "vstgui/cairo/offscreen.h"

#include <cmath>

#include "vstgui/cairo/ccairodrawcontext.h"
#include "vstgui/cframe.h"

namespace VSTGUI::Cairo {

ImageSurface renderFrame(CFrame& frame, double scale) {
  // Zero, negative, NaN or infinite scales fall back to 1. Sizes round up and are at least one
  // pixel: 100.2 wide at scale 1.5 gives 151.
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  const CRect& size = frame.getViewSize();
  const int width = std::max(1, static_cast<int>(std::ceil(size.getWidth() * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(size.getHeight() * scale)));
  ImageSurface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(image.get());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  {
    // The context is scoped so its destructor restores cr's saved states before cr is destroyed.
    CCairoDrawContext context(cr, frame.getZoom() * scale);
    frame.draw(&context);
  }
  cairo_destroy(cr);
  cairo_surface_flush(image.get());
  return image;
}

bool writePng(cairo_surface_t* image, const std::string& path) {
  return image && cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace VSTGUI::Cairo
