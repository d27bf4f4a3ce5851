#include "win32frame.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "gdiplus.h"
#include "vstgui/win32/cgdiplusdrawcontext.h"

namespace VSTGUI::Win32 {

namespace {
// Window coordinates are 16-bit on the way through mouse messages.
constexpr double kLargestSide = 32767.0;

int sidePixels(double size) { return static_cast<int>(std::clamp(std::round(size), 1.0, kLargestSide)); }

LONG pixelEdge(double v) { return static_cast<LONG>(std::clamp(v, -kLargestSide, kLargestSide)); }

// Alt reaches no mouse message: the key's state as of the message being handled.
int32_t modifiers(WPARAM keys) {
  int32_t result = 0;
  if (keys & MK_SHIFT) result |= kShift;
  if (keys & MK_CONTROL) result |= kControl;
  if (GetKeyState(VK_MENU) < 0) result |= kAlt;
  return result;
}

int32_t heldButtons(WPARAM keys) {
  int32_t result = 0;
  if (keys & MK_LBUTTON) result |= kLButton;
  if (keys & MK_MBUTTON) result |= kMButton;
  if (keys & MK_RBUTTON) result |= kRButton;
  return result;
}
}  // namespace

std::unique_ptr<Win32Frame> Win32Frame::create(IPlatformFrameCallback* callback, const CRect& pixels, HWND parent) {
  if (!callback || !parent || !IsWindow(parent)) return nullptr;
  std::unique_ptr<Win32Frame> frame(new Win32Frame(callback));
  if (!frame->gdiplus_.ok()) return nullptr;
  frame->width_ = sidePixels(pixels.getWidth());
  frame->height_ = sidePixels(pixels.getHeight());
  frame->window_ = createWindow(frame.get(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, frame->width_,
                                frame->height_, parent);
  if (!frame->window_) return nullptr;
  return frame;
}

Win32Frame::~Win32Frame() {
  // The window goes before the host goes on (and perhaps destroys the parent); a drag still
  // under way is ended by the frame's owner, not by the capture this lets go of.
  HWND window = window_;
  window_ = nullptr;
  if (window && GetCapture() == window) {
    held_ = 0;
    ReleaseCapture();
  }
  destroyWindow(window);
}

bool Win32Frame::setSize(const CRect& pixels) {
  const int width = sidePixels(pixels.getWidth());
  const int height = sidePixels(pixels.getHeight());
  if (width == width_ && height == height_) return true;
  width_ = width;
  height_ = height;
  if (!window_) return false;
  SetWindowPos(window_, nullptr, 0, 0, width_, height_, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  return true;
}

void Win32Frame::setScaleFactor(double factor) {
  if (!(factor > 0.0) || !std::isfinite(factor) || factor == scale_) return;
  scale_ = factor;
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void Win32Frame::invalidRect(const CRect& rect) {
  if (!window_) return;
  // Anti-aliased edges reach into the next pixel.
  const RECT pixels{pixelEdge(std::floor(rect.left * scale_) - 1), pixelEdge(std::floor(rect.top * scale_) - 1),
                    pixelEdge(std::ceil(rect.right * scale_) + 1), pixelEdge(std::ceil(rect.bottom * scale_) + 1)};
  InvalidateRect(window_, &pixels, FALSE);
}

CPoint Win32Frame::toFrame(LPARAM where) const {
  return CPoint(GET_X_LPARAM(where) / scale_, GET_Y_LPARAM(where) / scale_);
}

void Win32Frame::paint(HDC target, RECT area) {
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, width_);
  area.bottom = std::min<LONG>(area.bottom, height_);
  if (area.right <= area.left || area.bottom <= area.top || !buffer_.resize(width_, height_)) return;
  {
    Gdiplus::Bitmap bitmap(width_, height_, width_ * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(buffer_.pixels()));
    Gdiplus::Graphics graphics(&bitmap);
    graphics.SetClip(Gdiplus::Rect(area.left, area.top, area.right - area.left, area.bottom - area.top));
    graphics.Clear(Gdiplus::Color(255, 0, 0, 0));
    CGdiplusDrawContext context(graphics, scale_);
    const CRect update(area.left / scale_, area.top / scale_, area.right / scale_, area.bottom / scale_);
    callback_->platformDrawRect(&context, update);
  }
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, buffer_.dc(), area.left, area.top,
         SRCCOPY);
}

void Win32Frame::buttonDown(int32_t button, WPARAM keys, LPARAM where) {
  if (held_ == 0) SetCapture(window_);
  held_ |= button;
  CPoint p = last_ = toFrame(where);
  callback_->platformOnMouseDown(p, button | modifiers(keys));
}

void Win32Frame::buttonUp(int32_t button, WPARAM keys, LPARAM where) {
  CPoint p = last_ = toFrame(where);
  held_ &= ~button;
  // The capture goes with the last button; losing it now is no interruption.
  if (held_ == 0 && GetCapture() == window_) ReleaseCapture();
  callback_->platformOnMouseUp(p, button | modifiers(keys));
}

void Win32Frame::mouseMoved(WPARAM keys, LPARAM where) {
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  CPoint p = last_ = toFrame(where);
  callback_->platformOnMouseMoved(p, heldButtons(keys) | modifiers(keys));
}

int Win32Frame::wheelNotches(int delta) {
  // Fine-grained wheels and touchpads send parts of a notch: they add up to whole ones, so that
  // each notch is one step, as on a wheel that clicks.
  if ((delta > 0) != (wheelRest_ > 0)) wheelRest_ = 0;
  wheelRest_ += delta;
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  return notches;
}

void Win32Frame::captureLost() {
  // Another window took the mouse in the middle of a drag: the drag ends where it was, so the
  // host's gesture ends too.
  const int32_t buttons = held_;
  held_ = 0;
  CPoint p = last_;
  callback_->platformOnMouseUp(p, buttons | modifiers(0));
}

LRESULT Win32Frame::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paintStruct;
      if (HDC dc = BeginPaint(window, &paintStruct)) {
        paint(dc, paintStruct.rcPaint);
        EndPaint(window, &paintStruct);
      }
      return 0;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam), RECT{0, 0, width_, height_}); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_LBUTTONDOWN: buttonDown(kLButton, wParam, lParam); return 0;
    case WM_MBUTTONDOWN: buttonDown(kMButton, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: buttonDown(kRButton, wParam, lParam); return 0;
    case WM_LBUTTONUP: buttonUp(kLButton, wParam, lParam); return 0;
    case WM_MBUTTONUP: buttonUp(kMButton, wParam, lParam); return 0;
    case WM_RBUTTONUP: buttonUp(kRButton, wParam, lParam); return 0;
    case WM_MOUSEMOVE: mouseMoved(wParam, lParam); return 0;
    case WM_CAPTURECHANGED:
      if (held_ != 0 && reinterpret_cast<HWND>(lParam) != window) captureLost();
      return 0;
    case WM_MOUSELEAVE: {
      trackingLeave_ = false;
      if (held_ != 0) return 0;  // the drag goes on outside the window
      CPoint p = last_;
      callback_->platformOnMouseExited(p, modifiers(0));
      return 0;
    }
    case WM_MOUSEWHEEL: {
      POINT where{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // screen coordinates
      ScreenToClient(window, &where);
      const int notches = wheelNotches(GET_WHEEL_DELTA_WPARAM(wParam));
      if (notches == 0) return 0;
      const CPoint p(where.x / scale_, where.y / scale_);
      if (callback_->platformOnMouseWheel(p, static_cast<float>(notches), modifiers(GET_KEYSTATE_WPARAM(wParam))))
        return 0;
      break;  // the host may scroll with it
    }
    case WM_NCDESTROY:
      // The parent went first and took this window with it.
      window_ = nullptr;
      held_ = 0;
      break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace VSTGUI::Win32
