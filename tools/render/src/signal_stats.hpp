#pragma once
// Level figures of a render, gathered sample by sample.
#include <cmath>
#include <cstdint>
#include <optional>

namespace tovek::render {

struct SignalStats {
  std::uint64_t samples = 0;
  std::uint64_t non_finite = 0;                 // NaN or infinity
  double peak = 0.0;                            // largest magnitude among finite samples
  double sum_squares = 0.0;                     // finite samples only
  std::optional<std::uint64_t> first_sounding;  // first sample that is not zero
  std::optional<std::uint64_t> last_sounding;

  void add(float sample) {
    const std::uint64_t index = samples++;
    if (!std::isfinite(sample)) {
      ++non_finite;
      return;
    }
    const double x = sample;
    if (x != 0.0) {
      if (!first_sounding) first_sounding = index;
      last_sounding = index;
    }
    peak = std::fmax(peak, std::fabs(x));
    sum_squares += x * x;
  }

  double rms() const { return samples == 0 ? 0.0 : std::sqrt(sum_squares / static_cast<double>(samples)); }
};

}  // namespace tovek::render
