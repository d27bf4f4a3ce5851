/*
 * Wraps a callback in a repeating platform timer: start asks the installed platform factory for a
 * timer that calls fire every fireTime_ milliseconds, and stop drops that timer. running_ gates
 * both calls, and a zero interval never starts.
 */
#include "vstgui/cvstguitimer.h"

#include "vstgui/platform/iplatformframe.h"

namespace VSTGUI {

CVSTGUITimer::CVSTGUITimer(Callback callback, uint32_t fireTimeMs, bool doStart)
    : callback_(std::move(callback)), fireTime_(fireTimeMs) {
  if (doStart) start();
}

CVSTGUITimer::~CVSTGUITimer() { stop(); }

bool CVSTGUITimer::start() {
  if (running_ || fireTime_ == 0) return false;
  running_ = true;
  if (IPlatformFactory* platform = getPlatformFactory())
    platformTimer_ = platform->createTimer(fireTime_, [this] { fire(); });
  return true;
}

bool CVSTGUITimer::stop() {
  if (!running_) return false;
  running_ = false;
  platformTimer_.reset();
  return true;
}

void CVSTGUITimer::fire() {
  // A tick that arrives after stop is ignored here, because running_ is already false.
  if (running_ && callback_) callback_(this);
}

}  // namespace VSTGUI
