#include "vstgui/cairo/x11platform.h"

#include <cstdint>

#include "vstgui/platform/x11runloop.h"
#include "x11frame.h"

namespace VSTGUI::Cairo {

namespace {
// A timer on the host's run loop. After each tick the frames draw what the tick made dirty.
class X11Timer final : public IPlatformTimer, private X11::ITimerHandler {
 public:
  X11Timer(std::shared_ptr<X11::IRunLoop> runLoop, std::function<void()> tick)
      : runLoop_(std::move(runLoop)), tick_(std::move(tick)) {}
  ~X11Timer() override {
    if (registered_) runLoop_->unregisterTimer(this);
  }
  bool start(uint32_t periodMs) {
    registered_ = runLoop_->registerTimer(periodMs, this);
    return registered_;
  }

 private:
  void onTimer() override {
    // The tick may stop the timer, which destroys it: nothing of this object is used after.
    const std::function<void()> tick = tick_;
    tick();
    X11Frame::serviceAll();
  }

  std::shared_ptr<X11::IRunLoop> runLoop_;
  std::function<void()> tick_;
  bool registered_ = false;
};

class X11PlatformFactory final : public IPlatformFactory {
 public:
  std::unique_ptr<IPlatformFrame> createFrame(IPlatformFrameCallback* callback, const CRect& pixels, void* parent,
                                              PlatformType type, IPlatformFrameConfig* config) override {
    auto* x11 = dynamic_cast<X11::FrameConfig*>(config);
    if (type != PlatformType::kX11EmbedWindowID || !x11 || !x11->runLoop) return nullptr;
    // The host hands the X window id itself in the pointer.
    const auto window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(parent));
    return X11Frame::create(callback, pixels, window, x11->runLoop);
  }

  std::unique_ptr<IPlatformTimer> createTimer(uint32_t periodMs, std::function<void()> tick) override {
    std::shared_ptr<X11::IRunLoop> runLoop = X11Frame::currentRunLoop();
    if (!runLoop || periodMs == 0) return nullptr;
    auto timer = std::make_unique<X11Timer>(std::move(runLoop), std::move(tick));
    if (!timer->start(periodMs)) return nullptr;
    return timer;
  }
};
}  // namespace

IPlatformFactory& x11PlatformFactory() {
  static X11PlatformFactory factory;
  return factory;
}

}  // namespace VSTGUI::Cairo
