#pragma once
// Folding two modulation sources (two envelopes, or two LFOs) into one value per target.
#include <array>
#include <cstddef>
#include <string>

#include "quorlin_dsp/util/fatal.hpp"

namespace quorlin_dsp {

// Envelopes fold multiplicatively: amount 0 leaves the target alone, amount 1 scales it by
// the source value.
struct EnvAccumulator {
  static double init() { return 1.0; }
  static double accumulate(double acc, double val, double amt) {
    const double p = val * amt;
    double q = 1.0 - amt;
    q = q + p;
    return q * acc;
  }
};

// LFOs fold additively.
struct LfoAccumulator {
  static double init() { return 0.0; }
  static double accumulate(double acc, double val, double amt) {
    const double p = val * amt;
    return p + acc;
  }
};

inline std::string text_form(const EnvAccumulator&) { return "EnvAccumulator"; }
inline std::string text_form(const LfoAccumulator&) { return "LfoAccumulator"; }

inline constexpr std::size_t kModSources = 2;

template <typename Acc, std::size_t T>
struct ModSpec {
  double amounts[T][kModSources] = {};  // [target][source]

  std::array<double, T> apply(double s0, double s1) const {
    std::array<double, T> out{};
    for (std::size_t t = 0; t < T; ++t) {
      double acc = Acc::init();
      acc = Acc::accumulate(acc, s0, amounts[t][0]);
      acc = Acc::accumulate(acc, s1, amounts[t][1]);
      out[t] = acc;
    }
    return out;
  }

  double amount(std::size_t source) const requires(T == 1) {
    if (source >= kModSources) fatal_index_out_of_bounds(kModSources, source);
    return amounts[0][source];
  }

  void set_amount(std::size_t source, double v) requires(T == 1) {
    if (source >= kModSources) fatal_index_out_of_bounds(kModSources, source);
    amounts[0][source] = v;
  }
};

}  // namespace quorlin_dsp
