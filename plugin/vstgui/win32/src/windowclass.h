#pragma once

#include <windows.h>

namespace VSTGUI::Win32 {

// What a window of the module's class forwards its messages to; unhandled ones go on to
// DefWindowProcW. After WM_NCDESTROY nothing more reaches it.
class MessageTarget {
 public:
  virtual LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~MessageTarget() = default;
};

bool registerWindowClass(HINSTANCE instance);
void unregisterWindowClass();

// A window of the module's class whose messages go to target; none while the class is not
// registered or when the system refuses. parent HWND_MESSAGE makes a message-only window.
HWND createWindow(MessageTarget* target, DWORD style, int width, int height, HWND parent);
// The window's messages go nowhere from now on; then it is destroyed.
void destroyWindow(HWND window);

}  // namespace VSTGUI::Win32
