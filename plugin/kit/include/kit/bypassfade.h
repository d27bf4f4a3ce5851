// Silences an instrument while the host bypasses it: an instrument has no input to pass through.
// The plug-in renders on underneath, so switching back resumes where the sound would be.
#pragma once

#include <cstdint>

class BypassFade {
 public:
  // 5 ms: a linear ramp that long changes the level by at most a few tenths of a percent per
  // sample, which hides the step, and it ends within a typical host block, so a switch still
  // takes effect at once.
  static constexpr double kFadeSeconds = 0.005;

  BypassFade() { reset(44100.0, false); }

  // Sets the fade length for the rate and jumps to the end of any fade (not while processing).
  void reset(double sampleRate, bool bypassed);

  // Scales each frame of the rendered channels by the fade's gain, one step towards the
  // block's bypass state per frame. Full output leaves the samples untouched; null channels
  // are skipped, and the fade advances even when there are none.
  void apply(float* const* channels, uint32_t numChannels, uint32_t numFrames, bool bypassed);

 private:
  int32_t fadeFrames = 1;
  int32_t position = 1;  // the gain is position / fadeFrames
};
