/*
 * Owns a DIB section and the memory DC it is selected into. resize creates them, or recreates them
 * when the size changes, and release frees both and zeroes every field. The destructor calls
 * release.
 */
#include "backbuffer.h"

namespace VSTGUI::Win32 {

BackBuffer::~BackBuffer() { release(); }

void BackBuffer::release() {
  if (dc_) {
    // Restoring the DC's previous object deselects the bitmap before the DC is deleted.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
}

bool BackBuffer::resize(int width, int height) {
  // The same size with a live DC keeps the buffer and its pixels. Any other size releases the old
  // buffer first, so a failed resize leaves a buffer of 0 by 0.
  if (width == width_ && height == height_ && dc_) return true;
  release();
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: rows from the top, as GDI+ walks them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = CreateCompatibleDC(nullptr);
  // On any partial failure, whatever was created is freed and the buffer stays empty.
  if (!bitmap_ || !bits || !dc_) {
    if (dc_) DeleteDC(dc_);
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    return false;
  }
  previous_ = SelectObject(dc_, bitmap_);
  pixels_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace VSTGUI::Win32
