/*
 * Draws a frame into a 32-bit pixel buffer through GDI+ and writes such buffers as PNG files.
 * renderFrame scales the view size, refuses oversized pictures, draws onto black in a bitmap over
 * the image's own pixels, then clears each top byte. writePng makes that byte opaque on a copy and
 * saves it with the system's PNG encoder. Each call holds its own GdiplusSession.
 */
#include "vstgui/win32/offscreen.h"

#include <cmath>

#include "gdiplus.h"
#include "textconversion.h"
#include "vstgui/cframe.h"
#include "vstgui/win32/cgdiplusdrawcontext.h"
#include "vstgui/win32/gdiplussession.h"

namespace VSTGUI::Win32 {

namespace {
// The largest side a picture may have, as in cairo.
constexpr double kLargestSide = 32767.0;

bool pngEncoder(CLSID& clsid) {
  UINT count = 0;
  UINT bytes = 0;
  // The size covers the codec array plus the strings it points into, so the buffer is allocated as
  // raw bytes, not as count entries.
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<unsigned char> buffer(bytes);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (encoders[i].MimeType && std::wstring(encoders[i].MimeType) == L"image/png") {
      clsid = encoders[i].Clsid;
      return true;
    }
  }
  return false;
}
}  // namespace

Image renderFrame(CFrame& frame, double scale) {
  // A zero, negative, NaN or infinite scale falls back to 1.
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  const CRect& size = frame.getViewSize();
  // For example, a width of 100.4 at scale 1.5 gives ceil(150.6) = 151, and an empty view still
  // gets one pixel.
  const double width = std::max(1.0, std::ceil(size.getWidth() * scale));
  const double height = std::max(1.0, std::ceil(size.getHeight() * scale));
  // The negated comparisons also turn away NaN sizes.
  if (!(width <= kLargestSide) || !(height <= kLargestSide)) return {};
  GdiplusSession gdiplus;
  if (!gdiplus.ok()) return {};
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  {
    // The block ends the Graphics and the Bitmap before the pixels are read back.
    Gdiplus::Bitmap bitmap(image.width, image.height, image.width * 4, PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(image.pixels.data()));
    Gdiplus::Graphics graphics(&bitmap);
    graphics.Clear(Gdiplus::Color(255, 0, 0, 0));
    CGdiplusDrawContext context(graphics, frame.getZoom() * scale);
    frame.draw(&context);
  }
  // In PixelFormat32bppRGB the top byte carries no colour, so each pixel is left as 0x00RRGGBB.
  for (uint32_t& pixel : image.pixels) pixel &= 0xffffffu;
  return image;
}

bool writePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  GdiplusSession gdiplus;
  CLSID png;
  if (!gdiplus.ok() || !pngEncoder(png)) return false;
  std::vector<uint32_t> opaque(image.pixels);
  // An ARGB bitmap would read a zero top byte as fully transparent.
  for (uint32_t& pixel : opaque) pixel |= 0xff000000u;
  Gdiplus::Bitmap bitmap(image.width, image.height, image.width * 4, PixelFormat32bppARGB,
                         reinterpret_cast<BYTE*>(opaque.data()));
  const std::wstring file = widen(path);
  // A path that does not convert widens to empty and fails here.
  return !file.empty() && bitmap.Save(file.c_str(), &png, nullptr) == Gdiplus::Ok;
}

}  // namespace VSTGUI::Win32
