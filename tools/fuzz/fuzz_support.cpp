/*
 * Implements the harnesses' shared checks. trace prints nothing unless TOVEK_FUZZ_TRACE is exactly
 * "1". require and requireSound write a "finding:" line to stderr and abort. OutputBound::limit
 * turns the counts that noteOn and paramChanged gather into a single ceiling, so a harness must
 * record its events before it checks the samples that follow them. The rate pickers draw one value
 * from the FuzzedDataProvider input.
 */
#include "fuzz_support.hpp"

#include "kit/samplerates.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tovek_fuzz {

void trace(const char* format, ...) {
  // The variable is read once, on the first call, so setting it later in the run changes nothing;
  // "true", "yes" or "01" all leave tracing off.
  static const bool on = [] {
    const char* value = std::getenv("TOVEK_FUZZ_TRACE");
    return value && std::strcmp(value, "1") == 0;
  }();
  if (!on) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

double OutputBound::limit() const {
  // 0.25 × 1.1 × 6.1 = 1.6775. With one note, velocity factor 2 and an unmoved high-pass, the
  // limit is 1.6775 × 370 × 2 × 2.27 × 1 ≈ 2818.
  constexpr double kIntoLowPass = 0.25 * 1.1 * (2.3 + 2.3 + 1.0 + 0.5);
  constexpr double kLowPassMemory = 370.0;
  const double highPass = highPassMoved_ ? 13.6 : 2.27;
  // Zero notes still count as one, so output before any note-on is held to a nonzero limit.
  // Note-ons beyond 16 add nothing, even when releases freed voices.
  const int sounding = notes_ < 1 ? 1 : notes_ > 16 ? 16 : notes_;
  return kIntoLowPass * kLowPassMemory * velocityFactor_ * highPass * sounding;
}

void requireSound(const float* samples, std::size_t count, const char* where, const OutputBound& bound) {
  const double limit = bound.limit();
  for (std::size_t i = 0; i < count; ++i) {
    // A NaN fails isfinite before the comparison is made, and the run stops at the first offending
    // sample.
    if (std::isfinite(samples[i]) && std::fabs(samples[i]) <= limit) continue;
    std::fprintf(stderr, "finding: %s: sample %zu is %g, beyond %g\n", where, i, static_cast<double>(samples[i]),
                 limit);
    std::abort();
  }
}

bool isHostRate(double rate) { return rate >= kMinSampleRate && rate <= kMaxSampleRate; }

double pickHostRate(FuzzedDataProvider& in) {
  static constexpr double kRates[] = {8000,  11025,  16000,  22050,  32000,  44100,  48000, 88200,
                                      96000, 176400, 192000, 352800, 384000, 705600, 768000};
  return kRates[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kRates / sizeof kRates[0] - 1)];
}

double pickAnyRate(FuzzedDataProvider& in) {
  // Case 2 yields rates from 0 to 1 Hz. The default case can yield negative or huge values, which
  // only a refusing start or the sanitizers judge.
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return pickHostRate(in);
    case 1: return in.ConsumeFloatingPointInRange(1.0, 1.0e7);
    case 2: return in.ConsumeFloatingPointInRange(0.0, 1.0);
    default: return in.ConsumeFloatingPoint<double>();
  }
}

}  // namespace tovek_fuzz
