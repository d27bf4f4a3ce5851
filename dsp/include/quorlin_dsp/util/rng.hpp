#pragma once
// wyrand: one 64-bit word of state, advanced by a constant and mixed by one 64x64->128-bit
// multiplication per draw. Every state is valid, 0 included; a copy continues the sequence.
#include <bit>
#include <cstdint>
#include <string>

namespace quorlin_dsp {

struct Rng {
  std::uint64_t state = 0;

  std::uint64_t next_u64() {
    state += 0xa0761d6478bd642fULL;
    const unsigned __int128 m = static_cast<unsigned __int128>(state) * (state ^ 0xe7037ed1a0b428dbULL);
    return static_cast<std::uint64_t>(m >> 64) ^ static_cast<std::uint64_t>(m);
  }

  // A multiple of 2^-52 in [0, 1), from bits 12 to 63.
  double next_f64() {
    const std::uint64_t bits = (next_u64() >> 12) | 0x3ff0000000000000ULL;
    return std::bit_cast<double>(bits) - 1.0;
  }

  // In [0, 1), from bits 9 to 31.
  float next_f32() {
    const auto low = static_cast<std::uint32_t>(next_u64());
    return std::bit_cast<float>((low >> 9) | 0x3f800000u) - 1.0f;
  }

  // In [-0.5, 0.5).
  double next_bipolar() { return next_f64() - 0.5; }

  // For x > 0, in [-x/2, x/2).
  double next_spread(double x) {
    const double half = -0.5 * x;
    const double r = next_f64() * x;
    return r + half;
  }

  double next_scaled(double x) { return next_f64() * x; }
};

std::string text_form(const Rng& r);

}  // namespace quorlin_dsp
