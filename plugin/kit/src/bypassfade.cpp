/*
 * Fades the output to silence when bypass turns on and back up when it turns off, instead of
 * switching at once. reset sets the fade length from the sample rate and starts at the end
 * matching the bypass state. apply then moves the position one frame at a time toward 0 (bypassed)
 * or fadeFrames (playing) and scales each non-null channel by position / fadeFrames.
 */
#include "kit/bypassfade.h"

#include <cmath>

void BypassFade::reset(double sampleRate, bool bypassed) {
  const double frames = std::round(sampleRate * kFadeSeconds);
  // Written out: converting NaN or an out-of-range double is undefined.
  fadeFrames = frames >= 1.0 && frames <= 1.0e6 ? static_cast<int32_t>(frames) : frames > 1.0e6 ? 1000000 : 1;
  // Starting at the matching end means a reset never fades in or out.
  position = bypassed ? 0 : fadeFrames;
}

void BypassFade::apply(float* const* channels, uint32_t numChannels, uint32_t numFrames, bool bypassed) {
  const int32_t target = bypassed ? 0 : fadeFrames;
  if (position == fadeFrames && target == fadeFrames) return;
  const double step = 1.0 / fadeFrames;
  for (uint32_t i = 0; i < numFrames; ++i) {
    if (position < target)
      ++position;
    else if (position > target)
      --position;
    if (position == fadeFrames) continue;
    const double gain = position * step;
    for (uint32_t c = 0; c < numChannels; ++c) {
      float* channel = channels[c];
      if (!channel) continue;
      // A position of 0 writes exact silence rather than a scaled sample.
      channel[i] = position == 0 ? 0.0f : static_cast<float>(channel[i] * gain);
    }
  }
}
