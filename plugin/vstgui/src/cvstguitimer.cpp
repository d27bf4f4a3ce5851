#include "vstgui/cvstguitimer.h"

namespace VSTGUI {

CVSTGUITimer::CVSTGUITimer(Callback callback, uint32_t fireTimeMs, bool doStart)
    : callback_(std::move(callback)), fireTime_(fireTimeMs) {
  if (doStart) start();
}

bool CVSTGUITimer::start() {
  if (running_ || fireTime_ == 0) return false;
  running_ = true;
  return true;
}

bool CVSTGUITimer::stop() {
  if (!running_) return false;
  running_ = false;
  return true;
}

void CVSTGUITimer::fire() {
  if (running_ && callback_) callback_(this);
}

}  // namespace VSTGUI
