// The editor on Linux: an X11 child window drawn with cairo, driven by the host's run loop.
#include "editorplatform.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "tovek/engine.h"
#include "tovek/platform/module_load.hpp"
#include "vstgui/cairo/x11platform.h"
#include "vstgui/platform/x11runloop.h"

using namespace Steinberg;

namespace {

// A handler object the host holds references to. When ours goes away first the host may still
// call it, so it forgets its target instead of reaching a dead one.
template <typename Interface, typename Target>
class HandlerRef : public Interface {
 public:
  explicit HandlerRef(Target* target) : target_(target) {}
  virtual ~HandlerRef() = default;
  tresult PLUGIN_API queryInterface(const TUID wanted, void** obj) override {
    if (FUnknownPrivate::iidEqual(wanted, Interface::iid) || FUnknownPrivate::iidEqual(wanted, FUnknown::iid)) {
      addRef();
      *obj = static_cast<Interface*>(this);
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return ++refs_; }
  uint32 PLUGIN_API release() override {
    const uint32 left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  Target* target() const { return target_; }
  void forget() { target_ = nullptr; }

 private:
  std::atomic<uint32> refs_{1};
  Target* target_;
};

class EventHandlerRef final : public HandlerRef<Linux::IEventHandler, VSTGUI::X11::IEventHandler> {
 public:
  using HandlerRef::HandlerRef;
  void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override {
    if (target()) target()->onEvent();
  }
};

class TimerHandlerRef final : public HandlerRef<Linux::ITimerHandler, VSTGUI::X11::ITimerHandler> {
 public:
  using HandlerRef::HandlerRef;
  void PLUGIN_API onTimer() override {
    if (target()) target()->onTimer();
  }
};

// The host's run loop as the toolkit's X11 frames use it.
class HostRunLoop final : public VSTGUI::X11::IRunLoop {
 public:
  explicit HostRunLoop(Linux::IRunLoop* loop) : loop_(loop) {}
  ~HostRunLoop() override {
    for (EventHandlerRef* h : events_) forget(h, [&] { loop_->unregisterEventHandler(h); });
    for (TimerHandlerRef* h : timers_) forget(h, [&] { loop_->unregisterTimer(h); });
  }

  bool registerEventHandler(int fd, VSTGUI::X11::IEventHandler* handler) override {
    auto* ref = new EventHandlerRef(handler);
    if (loop_->registerEventHandler(ref, fd) != kResultTrue) {
      ref->release();
      return false;
    }
    events_.push_back(ref);
    return true;
  }
  bool unregisterEventHandler(VSTGUI::X11::IEventHandler* handler) override {
    return take(events_, handler, [&](EventHandlerRef* h) { loop_->unregisterEventHandler(h); });
  }
  bool registerTimer(uint64_t intervalMs, VSTGUI::X11::ITimerHandler* handler) override {
    auto* ref = new TimerHandlerRef(handler);
    if (loop_->registerTimer(ref, intervalMs) != kResultTrue) {
      ref->release();
      return false;
    }
    timers_.push_back(ref);
    return true;
  }
  bool unregisterTimer(VSTGUI::X11::ITimerHandler* handler) override {
    return take(timers_, handler, [&](TimerHandlerRef* h) { loop_->unregisterTimer(h); });
  }

 private:
  template <typename Ref, typename Unregister>
  static void forget(Ref* ref, Unregister unregister) {
    unregister();
    ref->forget();
    ref->release();
  }
  template <typename Ref, typename Target, typename Unregister>
  static bool take(std::vector<Ref*>& list, Target* target, Unregister unregister) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      Ref* ref = *it;
      if (ref->target() != target) continue;
      list.erase(it);
      forget(ref, [&] { unregister(ref); });
      return true;
    }
    return false;
  }

  IPtr<Linux::IRunLoop> loop_;
  std::vector<EventHandlerRef*> events_;
  std::vector<TimerHandlerRef*> timers_;
};

// The libraries the editor draws with set up process-wide state when they are loaded (pixman)
// and when first used (cairo's caches, fontconfig's configuration, freetype), which they free
// only with the process. Unloaded with the module, each of a host's rescans or reloads would lose
// it again; so once the module has brought them in they stay, and start up once per process.
// Keeping cairo keeps what it needs. Taken at load rather than at entry: pixman has started up
// by then, and a host may unload the module without entering it.
[[maybe_unused]] const bool drawingLibrariesKept = [] {
  // NOLOAD: only libraries already loaded are taken, never loaded here.
  for (const char* library : {"libcairo.so.2", "libxcb.so.1"}) dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return true;
}();

// The module's first load starts the toolkit's Linux platform; the last unload stops it.
void startToolkit() { VSTGUI::setPlatformFactory(&VSTGUI::Cairo::x11PlatformFactory()); }
void stopToolkit() { VSTGUI::setPlatformFactory(nullptr); }
[[maybe_unused]] const bool hooksSet = (tovek::platform::set_module_hooks(startToolkit, stopToolkit), true);

}  // namespace

namespace editor_platform {

VSTGUI::PlatformType windowType(FIDString type) {
  if (type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0) return VSTGUI::PlatformType::kX11EmbedWindowID;
  return VSTGUI::PlatformType::kDefault;
}

std::unique_ptr<VSTGUI::IPlatformFrameConfig> frameConfig(VSTGUI::PlatformType type, IPlugFrame* frame, bool& ok) {
  ok = false;
  if (type != VSTGUI::PlatformType::kX11EmbedWindowID) return nullptr;
  Linux::IRunLoop* loop = nullptr;
  if (!frame || frame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)) != kResultOk || !loop) {
    log_ffi_message("PluginEditor attach: the host offers no run loop");
    return nullptr;
  }
  auto config = std::make_unique<VSTGUI::X11::FrameConfig>();
  config->runLoop = std::make_shared<HostRunLoop>(loop);
  loop->release();  // the run loop holds its own reference
  ok = true;
  return config;
}

}  // namespace editor_platform
