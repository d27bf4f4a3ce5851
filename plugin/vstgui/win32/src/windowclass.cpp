#include "windowclass.h"

namespace VSTGUI::Win32 {

namespace {
// The class belongs to the module that registered it, so another module may use the same name
// for a class of its own.
constexpr const wchar_t* kClassName = L"TovekEditorWindow";
// Set and read on the host's main thread.
HINSTANCE registeredWith = nullptr;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!target) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return target->onMessage(window, message, wParam, lParam);
}
}  // namespace

bool registerWindowClass(HINSTANCE instance) {
  if (!instance) return false;
  WNDCLASSEXW description{};
  description.cbSize = sizeof(description);
  description.lpfnWndProc = windowProc;
  description.hInstance = instance;
  description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  description.lpszClassName = kClassName;
  // No background brush: every pixel is drawn by the frame, so nothing flashes first.
  if (!RegisterClassExW(&description) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  registeredWith = instance;
  return true;
}

void unregisterWindowClass() {
  if (!registeredWith) return;
  // Fails while a window of the class is left (a host that never removed its editor): the
  // class then stays with its windows.
  UnregisterClassW(kClassName, registeredWith);
  registeredWith = nullptr;
}

HWND createWindow(MessageTarget* target, DWORD style, int width, int height, HWND parent) {
  if (!registeredWith) return nullptr;
  return CreateWindowExW(0, kClassName, L"", style, 0, 0, width, height, parent, nullptr, registeredWith, target);
}

void destroyWindow(HWND window) {
  if (!window) return;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

}  // namespace VSTGUI::Win32
