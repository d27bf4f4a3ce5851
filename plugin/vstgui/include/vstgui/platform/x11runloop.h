#pragma once

#include <cstdint>
#include <memory>

#include "vstgui/platform/iplatformframe.h"

// The host's event loop as an X11 frame uses it. The toolkit runs no thread of its own: the
// host's loop tells it when its connection has data and when its timers are due.
namespace VSTGUI::X11 {

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  virtual void onEvent() = 0;
};

class ITimerHandler {
 public:
  virtual ~ITimerHandler() = default;
  virtual void onTimer() = 0;
};

class IRunLoop {
 public:
  virtual ~IRunLoop() = default;
  virtual bool registerEventHandler(int fd, IEventHandler* handler) = 0;
  virtual bool unregisterEventHandler(IEventHandler* handler) = 0;
  virtual bool registerTimer(uint64_t intervalMs, ITimerHandler* handler) = 0;
  virtual bool unregisterTimer(ITimerHandler* handler) = 0;
};

// Opening a frame in an X11 window needs the host's run loop.
struct FrameConfig : IPlatformFrameConfig {
  std::shared_ptr<IRunLoop> runLoop;
};

}  // namespace VSTGUI::X11
