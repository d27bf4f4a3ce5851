#pragma once
// How the output high-pass lets go of its memory when its cutoff reaches 0 Hz. A filter at
// 0 Hz is off and must pass its input, but its coefficients there leave the memory frozen,
// which would subtract a constant from every later sample. Clearing the memory at once would
// step the output by that constant; instead it is scaled down linearly, like the bypass fade,
// so the output glides from what the filter gave to its bare input.
#include <cmath>
#include <cstdint>

namespace tovek {

// 5 ms: short enough that the input stands alone almost at once, long enough that even a
// full-scale memory changes the output by a fraction of a percent per sample at 44.1 kHz.
inline constexpr double HPF_FADE_SECONDS = 0.005;

// At least one sample, at most a million; any rate is accepted.
inline std::int32_t hpf_fade_samples_at(double sample_rate) {
  const double samples = std::round(sample_rate * HPF_FADE_SECONDS);
  // Written out: converting NaN or an out-of-range double is undefined.
  if (samples >= 1.0 && samples <= 1.0e6) return static_cast<std::int32_t>(samples);
  return samples > 1.0e6 ? 1000000 : 1;
}

struct HpfFade {
  double from[2] = {0.0, 0.0};  // the memory when the fade began
  std::int32_t left = 0;        // steps until the memory is 0; 0: no fade runs

  // Called once a sample at 0 Hz has used `hist`: moves it one step towards 0, starting a
  // fade from it if none runs. After `samples` steps it is exactly 0.
  void advance(double (&hist)[2], std::int32_t samples) {
    if (left == 0) {
      from[0] = hist[0];
      from[1] = hist[1];
      left = samples;
    }
    --left;
    if (left == 0) {
      hist[0] = 0.0;
      hist[1] = 0.0;
      return;
    }
    const double gain = static_cast<double>(left) / static_cast<double>(samples);
    hist[0] = from[0] * gain;
    hist[1] = from[1] * gain;
  }
};

}  // namespace tovek
