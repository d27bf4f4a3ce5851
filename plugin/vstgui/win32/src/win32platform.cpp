/*
 * Gives the host one factory for Win32 frames and timers. It is handed out only once the module's
 * window class is registered, and stopPlatform unregisters the class again.
 */
#include "vstgui/win32/win32platform.h"

#include "win32frame.h"
#include "win32timer.h"
#include "windowclass.h"

namespace VSTGUI::Win32 {

namespace {
class Win32PlatformFactory final : public IPlatformFactory {
 public:
  std::unique_ptr<IPlatformFrame> createFrame(IPlatformFrameCallback* callback, const CRect& pixels, void* parent,
                                              PlatformType type, IPlatformFrameConfig*) override {
    // Only HWND parents are supported; any other platform type gets no frame.
    if (type != PlatformType::kHWND) return nullptr;
    return Win32Frame::create(callback, pixels, static_cast<HWND>(parent));
  }

  std::unique_ptr<IPlatformTimer> createTimer(uint32_t periodMs, std::function<void()> tick) override {
    return Win32Timer::create(periodMs, std::move(tick));
  }
};
}  // namespace

IPlatformFactory* startPlatform(void* moduleInstance) {
  // Function-local static: the same factory is returned by every successful start.
  static Win32PlatformFactory factory;
  if (!registerWindowClass(static_cast<HINSTANCE>(moduleInstance))) return nullptr;
  return &factory;
}

void stopPlatform() { unregisterWindowClass(); }

}  // namespace VSTGUI::Win32
