#pragma once
// fmod(x, 1.0) without the library call on the common path.
#include <bit>
#include <cmath>
#include <cstdint>

namespace quorlin_dsp {

// For x in [0, 2) the subtraction is exact (x and 1.0 lie within a factor of two), so the
// bits equal fmod's; everything else, -0.0, negative sums and NaN included, goes through
// fmod. Positive doubles order like their bit patterns, so each range is one integer compare.
inline double fmod_one(double x) {
  constexpr std::uint64_t one = 0x3ff0000000000000ULL;     // 1.0
  constexpr std::uint64_t binade = 0x0010000000000000ULL;  // from 1.0 to 2.0
  const auto bits = std::bit_cast<std::uint64_t>(x);
  if (bits < one) return x;                 // [+0, 1)
  if (bits - one < binade) return x - 1.0;  // [1, 2)
  return std::fmod(x, 1.0);
}

}  // namespace quorlin_dsp
