#pragma once
// The angle pi * cutoff * tick whose tangent drives a state-variable filter. At pi/2 (half
// the sample rate) the tangent is unbounded and beyond it, or below 0, it turns negative and
// the filter diverges; a modulated cutoff reaches both. Clamping the angle keeps every
// in-range value bit for bit.
namespace tovek {

// The double nearest pi/2: its tangent is large but finite.
inline constexpr double MAX_FILTER_ANGLE = 1.5707963267948966;

// [0, MAX_FILTER_ANGLE]; NaN gives 0.
inline double clamp_filter_angle(double g_prime) {
  if (g_prime > MAX_FILTER_ANGLE) return MAX_FILTER_ANGLE;
  if (g_prime >= 0.0) return g_prime;
  return 0.0;
}

}  // namespace tovek
