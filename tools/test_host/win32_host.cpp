/*
 * Drives Win32 windows from a test: a frameless parent window, message pumping up to a deadline,
 * pixel capture, painting over a window, and a mouse that posts input messages to a target window.
 * Messages are only dispatched while pump or pumpUntil runs, so posted input and resizes take
 * effect only after one of them. Captured pixels come back as 0xRRGGBB in rows from the top, and
 * an empty vector means the capture failed.
 */
#include "win32_host.hpp"

#include <algorithm>

namespace test_host {

namespace {
constexpr const wchar_t* kParentClass = L"TestHostParent";

// The class is registered once per process, on the first call. A failed registration is not
// retried.
void registerParentClass() {
  static const bool registered = [] {
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = DefWindowProcW;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    description.lpszClassName = kParentClass;
    return RegisterClassExW(&description) != 0;
  }();
  (void)registered;
}

void pumpOnce(DWORD waitMs) {
  // Returns as soon as any input arrives or waitMs passes, then dispatches every message queued
  // for this thread.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LPARAM clientPoint(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
}  // namespace

void pump(int milliseconds) {
  // Waits in slices of at most 10 ms until the deadline, so a 25 ms pump waits about 10, 10 and
  // then 5 ms. A value of 0 returns at once.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64())
    pumpOnce(static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)));
}

bool pumpUntil(const std::function<bool()>& condition, int milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  // The condition is checked before each pump, so one that is already true returns true without
  // pumping.
  while (!condition()) {
    if (GetTickCount64() >= deadline) return false;
    pumpOnce(10);
  }
  return true;
}

ParentWindow::ParentWindow(int width, int height, int x, int y) {
  registerParentClass();
  // Without a frame: its inner area is the whole window.
  window = CreateWindowExW(0, kParentClass, L"test host", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, x, y, width, height,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Lets the new window show and paint before a test reads it.
  pump(20);
}

ParentWindow::~ParentWindow() {
  if (IsWindow(window)) DestroyWindow(window);
  pump(20);
}

std::vector<HWND> ParentWindow::children() const {
  std::vector<HWND> found;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the list runs from the
  // top of the z-order down.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) found.push_back(child);
  return found;
}

void ParentWindow::resize(int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE clientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

namespace {
// A 32-bit top-down DIB in a memory DC, its pixels as 0xRRGGBB once read.
class Capture {
 public:
  Capture(HDC like, int width, int height) : size(width * height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so pixel 0 is the top-left corner.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap = CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(like);
    if (bitmap && dc) previous = SelectObject(dc, bitmap);
  }
  ~Capture() {
    if (dc) {
      SelectObject(dc, previous);
      DeleteDC(dc);
    }
    if (bitmap) DeleteObject(bitmap);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  bool ok() const { return bitmap && dc && bits; }
  std::vector<uint32_t> pixels() const {
    // Finishes any pending GDI drawing into the bitmap before its bits are read.
    GdiFlush();
    std::vector<uint32_t> result;
    const auto* p = static_cast<const uint32_t*>(bits);
    // In 32-bit BI_RGB, blue is the low byte; masking off the top byte leaves 0xRRGGBB.
    for (int i = 0; i < size; ++i) result.push_back(p[i] & 0xffffffu);
    return result;
  }
  HDC dc = nullptr;

 private:
  int size;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  void* bits = nullptr;
};
}  // namespace

std::vector<uint32_t> windowPixels(HWND window, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  HDC source = GetDC(window);
  if (!source) return {};
  std::vector<uint32_t> result;
  {
    Capture capture(source, width, height);
    // Copies what the screen shows over the window, so anything covering it is captured too.
    // printedPixels instead asks the window to paint itself through PrintWindow.
    if (capture.ok() && BitBlt(capture.dc, 0, 0, width, height, source, x, y, SRCCOPY)) result = capture.pixels();
  }
  ReleaseDC(window, source);
  return result;
}

std::vector<uint32_t> printedPixels(HWND window) {
  const SIZE size = clientSize(window);
  HDC screen = GetDC(nullptr);
  std::vector<uint32_t> result;
  {
    Capture capture(screen, size.cx, size.cy);
    if (capture.ok() && PrintWindow(window, capture.dc, 0)) result = capture.pixels();
  }
  ReleaseDC(nullptr, screen);
  return result;
}

void paintOver(HWND window, COLORREF colour) {
  HDC dc = GetDC(window);
  RECT all{};
  GetClientRect(window, &all);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
  GdiFlush();
}

uint32_t windowPixel(HWND window, int x, int y) {
  const std::vector<uint32_t> one = windowPixels(window, x, y, 1, 1);
  // No captured pixel has its top byte set, so 0xffffffff marks a failed read.
  return one.empty() ? 0xffffffffu : one.front();
}

Mouse::~Mouse() {
  // Releases Alt so that it is not left held for code that runs later.
  if (alt) holdAlt(false);
}

// Only the left button and Shift are carried here. Alt is held through the keyboard state instead.
WPARAM Mouse::keys() const { return (left ? MK_LBUTTON : 0) | (shift ? MK_SHIFT : 0); }

void Mouse::moveTo(int toX, int toY) {
  x = toX;
  y = toY;
  PostMessageW(target, WM_MOUSEMOVE, keys(), clientPoint(x, y));
}

void Mouse::press() {
  left = true;
  PostMessageW(target, WM_LBUTTONDOWN, keys(), clientPoint(x, y));
}

void Mouse::release() {
  left = false;
  PostMessageW(target, WM_LBUTTONUP, keys(), clientPoint(x, y));
}

void Mouse::wheel(double notches) {
  POINT screen{x, y};
  ClientToScreen(target, &screen);
  // One notch is WHEEL_DELTA, so 0.5 notches gives 60; negative values scroll down. Unlike the
  // button messages, the wheel message carries screen coordinates.
  const auto delta = static_cast<WORD>(static_cast<short>(notches * WHEEL_DELTA));
  PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(keys()), delta),
               MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
}

void Mouse::holdAlt(bool down) {
  alt = down;
  BYTE state[256];
  if (!GetKeyboardState(state)) return;
  // The 0x80 bit marks a key as down. This changes only the keyboard state that this thread reads;
  // it sends no key messages.
  state[VK_MENU] = down ? 0x80 : 0;
  state[VK_LMENU] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

}  // namespace test_host
