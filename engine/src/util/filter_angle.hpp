#pragma once
// The angle pi * cutoff * tick whose tangent drives a state-variable filter. Beyond pi/2 (half
// the sample rate), or below 0, the tangent turns negative and the filter diverges; a
// modulated cutoff reaches both. Near pi/2 the tangent grows without bound, and with it the
// filter's memory: its poles sit at half the sample rate, where they no longer decay, so
// aliased tones near that rate build the memory up sample after sample, and a cutoff that
// then falls plays what was built up. Holding the cutoff at 0.45 times the rate keeps the
// tangent at about 6.3, where the memory settles within a few samples, and keeps every
// angle below that bit for bit: it passes every unmodulated cutoff of the parameter's range
// (up to 16 kHz) from 35.6 kHz up.
namespace tovek {

// 0.45 pi, as the double nearest it.
inline constexpr double MAX_FILTER_ANGLE = 1.413716694115407;

// [0, MAX_FILTER_ANGLE]; NaN gives 0.
inline double clamp_filter_angle(double g_prime) {
  if (g_prime > MAX_FILTER_ANGLE) return MAX_FILTER_ANGLE;
  if (g_prime >= 0.0) return g_prime;
  return 0.0;
}

}  // namespace tovek
