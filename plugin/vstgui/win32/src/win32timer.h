#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "vstgui/platform/iplatformframe.h"
#include "windowclass.h"

namespace VSTGUI::Win32 {

// A window timer on a message-only window of the timer's own, so that it runs wherever the
// host's thread dispatches messages, with or without an open frame. Windows draws what a tick
// made dirty at the next WM_PAINT.
class Win32Timer final : public IPlatformTimer, private MessageTarget {
 public:
  // None when the window or the timer cannot be made.
  static std::unique_ptr<Win32Timer> create(uint32_t periodMs, std::function<void()> tick);
  ~Win32Timer() override;
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;

 private:
  explicit Win32Timer(std::function<void()> tick) : tick_(std::move(tick)) {}
  LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::function<void()> tick_;
  HWND window_ = nullptr;
};

}  // namespace VSTGUI::Win32
