#pragma once

#include <windows.h>

#include <memory>

#include "backbuffer.h"
#include "vstgui/platform/iplatformframe.h"
#include "vstgui/win32/gdiplussession.h"
#include "windowclass.h"

namespace VSTGUI::Win32 {

// A frame's child window in the host's window. Windows sends it its messages on the host's
// thread: what became dirty is drawn at the next WM_PAINT, into a back buffer first; mouse
// messages reach the frame in frame coordinates, and a drag keeps the mouse captured until its
// last button goes up or the capture is taken away, which ends the drag.
class Win32Frame final : public IPlatformFrame, private MessageTarget {
 public:
  // None when the parent is no window or the window cannot be made.
  static std::unique_ptr<Win32Frame> create(IPlatformFrameCallback* callback, const CRect& pixels, HWND parent);
  ~Win32Frame() override;
  Win32Frame(const Win32Frame&) = delete;
  Win32Frame& operator=(const Win32Frame&) = delete;

  bool setSize(const CRect& pixels) override;
  void setScaleFactor(double factor) override;
  void invalidRect(const CRect& rect) override;

  HWND window() const { return window_; }

 private:
  explicit Win32Frame(IPlatformFrameCallback* callback) : callback_(callback) {}
  LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void paint(HDC target, RECT area);
  void buttonDown(int32_t button, WPARAM keys, LPARAM where);
  void buttonUp(int32_t button, WPARAM keys, LPARAM where);
  void mouseMoved(WPARAM keys, LPARAM where);
  void captureLost();
  // Whole notches of the wheel turned so far; the rest waits for the next turn.
  int wheelNotches(int delta);
  CPoint toFrame(LPARAM where) const;

  IPlatformFrameCallback* callback_;
  GdiplusSession gdiplus_;
  HWND window_ = nullptr;
  int width_ = 1;  // device pixels
  int height_ = 1;
  double scale_ = 1.0;
  BackBuffer buffer_;
  int32_t held_ = 0;  // buttons pressed in the window while it holds the mouse
  CPoint last_;       // where the mouse was last seen
  bool trackingLeave_ = false;
  int wheelRest_ = 0;  // part of a notch, in WHEEL_DELTA units
};

}  // namespace VSTGUI::Win32
