// What a Windows host gives an editor: a parent window on a desktop (under wine, one on an X
// server of the test's own), a plug-in frame that takes every resize request, and the thread's
// message loop. The mouse comes as posted messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "plug_frame.hpp"

namespace test_host {

// Runs the thread's message loop for the time given.
void pump(int milliseconds);
// Runs it until the condition holds (true) or the time is up (false).
bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 3000);

// A top-level window of the test's own, in which editors open.
class ParentWindow {
 public:
  ParentWindow(int width, int height, int x = 0, int y = 0);
  ~ParentWindow();
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;

  HWND handle() const { return window; }
  // The windows the editor made in it.
  std::vector<HWND> children() const;
  // Its inner size.
  void resize(int width, int height);

 private:
  HWND window;
};

// The inner size of a window.
SIZE clientSize(HWND window);
// The pixels a window shows, read back from its device context into a DIB, row by row, each
// 0xRRGGBB.
std::vector<uint32_t> windowPixels(HWND window, int x, int y, int width, int height);
uint32_t windowPixel(HWND window, int x, int y);
// The window asked to draw itself into a DIB (PrintWindow), as a host makes a thumbnail of it.
std::vector<uint32_t> printedPixels(HWND window);
// Paints the window's inner area over in one colour from outside, as another window would.
void paintOver(HWND window, COLORREF colour);

// The messages a mouse sends a window, posted at points of its inner area. Shift rides on the
// messages; Alt, which no mouse message carries, is held in the thread's keyboard state.
class Mouse {
 public:
  explicit Mouse(HWND window) : target(window) {}
  ~Mouse();
  void moveTo(int x, int y);
  void press();
  void release();
  // Notches away from the user (negative: towards), parts of one as a fine-grained wheel sends.
  void wheel(double notches);
  void holdShift(bool down) { shift = down; }
  void holdAlt(bool down);

 private:
  WPARAM keys() const;
  HWND target;
  int x = 0;
  int y = 0;
  bool left = false;
  bool shift = false;
  bool alt = false;
};

}  // namespace test_host
