#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace VSTGUI {
class CFrame;
}

namespace VSTGUI::Cairo {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using ImageSurface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Draws the whole frame into a new image (32-bit ARGB, no X server needed): the frame's size
// times scale in pixels, its zoom applied as in its window.
ImageSurface renderFrame(CFrame& frame, double scale = 1.0);
// True when the PNG was written.
bool writePng(cairo_surface_t* image, const std::string& path);

}  // namespace VSTGUI::Cairo
