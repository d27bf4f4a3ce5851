#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace VSTGUI {

class IPlatformTimer;

// A periodic callback. While it runs, the platform's event loop calls fire() once per period;
// where the platform has no loop to offer (headless, tests) its owner does.
class CVSTGUITimer {
 public:
  using Callback = std::function<void(CVSTGUITimer*)>;

  CVSTGUITimer(Callback callback, uint32_t fireTimeMs = 100, bool doStart = false);
  ~CVSTGUITimer();
  CVSTGUITimer(const CVSTGUITimer&) = delete;
  CVSTGUITimer& operator=(const CVSTGUITimer&) = delete;

  bool start();
  bool stop();
  bool isRunning() const { return running_; }
  // Takes effect at the next start.
  void setFireTime(uint32_t ms) { fireTime_ = ms; }
  uint32_t getFireTime() const { return fireTime_; }
  // One period has passed: calls the callback when the timer runs.
  void fire();
  // Whether the platform's loop drives it.
  bool hasPlatformTimer() const { return platformTimer_ != nullptr; }

 private:
  Callback callback_;
  uint32_t fireTime_;
  bool running_ = false;
  std::unique_ptr<IPlatformTimer> platformTimer_;
};

}  // namespace VSTGUI
