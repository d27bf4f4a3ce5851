#pragma once
// Phase accumulator in cycles, and transposition by semitones.
#include <cmath>
#include <string>

#include "quorlin_dsp/util/same_bits.hpp"
#include "quorlin_dsp/util/wrap.hpp"

namespace quorlin_dsp {

struct Phasor {
  // In [0, 1) while increments are not negative; a negative sum keeps its sign.
  double current = 0.0;

  void reset() { current = 0.0; }
  void set(double x) { current = x; }

  // Returns the phase for this sample, then advances by dt cycles.
  double tick(double dt) {
    const double out = current;
    current = fmod_one(dt + current);
    return out;
  }
};

inline bool same_bits(const Phasor& a, const Phasor& b) {
  const auto& [current_a] = a;
  const auto& [current_b] = b;
  return same_bits(current_a, current_b);
}

// 0.08333333333333333 is 1/12 rounded; twelve of it is exactly 1.0, so octaves are exact.
inline double transpose(double freq, double semitones) { return std::exp2(semitones * 0.08333333333333333) * freq; }

std::string text_form(const Phasor& p);

}  // namespace quorlin_dsp
