#pragma once
// fmod(x, 1.0) without the library call on the common path.
#include <cmath>

namespace quorlin_dsp {

// For x in [0, 2) the subtraction is exact (x and 1.0 lie within a factor of two), so the
// bits equal fmod's; everything else, negative sums and NaN included, goes through fmod.
inline double fmod_one(double x) {
  if (x >= 0.0 && x < 2.0) return x >= 1.0 ? x - 1.0 : x;
  return std::fmod(x, 1.0);
}

}  // namespace quorlin_dsp
