#pragma once
// transpose(freq, semitones) with the factor 2^(semitones / 12) kept until the semitones
// change: the master pitch is read on every sample of every voice but rarely moves.
#include <cmath>

namespace tovek {

struct TransposeCache {
  double semitones = 0.0;
  double factor = 1.0;  // exp2(0.0 * (1/12))

  // Bit for bit exp2(semitones * 0.08333333333333333) * freq; a NaN is never equal, so it
  // always recomputes.
  double apply(double freq, double semis) {
    if (!(semis == semitones)) {
      semitones = semis;
      factor = std::exp2(semis * 0.08333333333333333);
    }
    return factor * freq;
  }
};

}  // namespace tovek
