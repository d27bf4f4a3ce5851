#pragma once
// Saturating conversions from double to integers. A C++ cast of NaN or of a value outside
// the target range is undefined behaviour, so the limits are tested first.
#include <cstdint>

namespace quorlin_dsp {

// NaN and negatives give 0; above 18446744073709549568 (the largest double below 2^64) the
// maximum; otherwise truncation toward zero.
inline std::uint64_t saturate_u64(double v) {
  if (!(v >= 0.0)) return 0;
  if (v > 18446744073709549568.0) return UINT64_MAX;
  return static_cast<std::uint64_t>(v);
}

// Raised to at least 0, lowered to at most 255, truncated toward zero; NaN gives 0.
inline std::uint8_t saturate_u8(double v) {
  if (!(v >= 0.0)) return 0;
  if (v >= 255.0) return 255;
  return static_cast<std::uint8_t>(v);
}

// Raised to at least -128, lowered to at most 127, truncated toward zero; NaN gives 0.
inline std::int8_t saturate_i8(double v) {
  if (v != v) return 0;
  if (v <= -128.0) return -128;
  if (v >= 127.0) return 127;
  return static_cast<std::int8_t>(v);
}

}  // namespace quorlin_dsp
