#pragma once
// Equality bit for bit, for caches that reuse a result only when its inputs are identical: a
// NaN matches the same NaN, and -0.0 does not match 0.0. A record's overload sits beside its
// fields and names every one of them in a structured binding, so a field added later breaks
// the build there instead of escaping the comparison.
#include <bit>
#include <cstdint>

namespace quorlin_dsp {

inline bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace quorlin_dsp
