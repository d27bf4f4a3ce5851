#include "win32timer.h"

namespace VSTGUI::Win32 {

namespace {
constexpr UINT_PTR kTimerId = 1;
}  // namespace

std::unique_ptr<Win32Timer> Win32Timer::create(uint32_t periodMs, std::function<void()> tick) {
  if (periodMs == 0 || !tick) return nullptr;
  std::unique_ptr<Win32Timer> timer(new Win32Timer(std::move(tick)));
  timer->window_ = createWindow(timer.get(), 0, 0, 0, HWND_MESSAGE);
  if (!timer->window_ || !SetTimer(timer->window_, kTimerId, periodMs, nullptr)) return nullptr;
  return timer;
}

Win32Timer::~Win32Timer() {
  if (!window_) return;
  KillTimer(window_, kTimerId);
  destroyWindow(window_);
}

LRESULT Win32Timer::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    // The tick may stop the timer, which destroys it: nothing of this object is used after.
    const std::function<void()> tick = tick_;
    tick();
    return 0;
  }
  if (message == WM_NCDESTROY) window_ = nullptr;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace VSTGUI::Win32
