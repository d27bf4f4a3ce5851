#pragma once

#include <windows.h>

#include <cstdint>

namespace VSTGUI::Win32 {

// The pixels a window is drawn into before they are copied to the screen in one go, so that no
// half-drawn state ever shows: a 32-bit top-down DIB selected into a memory DC.
class BackBuffer {
 public:
  BackBuffer() = default;
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // Makes the buffer exactly that size (its pixels undefined after a change); false when the
  // system has no memory for it.
  bool resize(int width, int height);
  HDC dc() const { return dc_; }
  uint32_t* pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace VSTGUI::Win32
