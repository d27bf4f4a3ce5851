#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI {
class CFrame;
}

namespace VSTGUI::Win32 {

// A picture in memory: rows from the top, each pixel 0x00RRGGBB.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Draws the whole frame into a new image, with no window: the frame's size times scale in
// pixels, its zoom applied as in its window. Empty when no such image can be made.
Image renderFrame(CFrame& frame, double scale = 1.0);
// True when the PNG was written.
bool writePng(const Image& image, const std::string& path);

}  // namespace VSTGUI::Win32
