#pragma once

#include <cstdint>
#include <functional>

namespace VSTGUI {

// A periodic callback. The platform's event loop calls fire() once per period while the timer
// runs; headless, the owner of the loop (or a test) does.
class CVSTGUITimer {
 public:
  using Callback = std::function<void(CVSTGUITimer*)>;

  CVSTGUITimer(Callback callback, uint32_t fireTimeMs = 100, bool doStart = false);

  bool start();
  bool stop();
  bool isRunning() const { return running_; }
  void setFireTime(uint32_t ms) { fireTime_ = ms; }
  uint32_t getFireTime() const { return fireTime_; }
  // One period has passed: calls the callback when the timer runs.
  void fire();

 private:
  Callback callback_;
  uint32_t fireTime_;
  bool running_ = false;
};

}  // namespace VSTGUI
