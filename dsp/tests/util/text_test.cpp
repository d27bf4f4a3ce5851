/*
 * Tests the text helpers. f64 prints the shortest digits that read back. It uses the exponent form
 * when the magnitude is below 1e-4 or at least 1e16, and otherwise adds ".0" to whole numbers. f32
 * never uses an exponent and drops the fraction when the value is whole. concat and list join
 * values using each value's own form.
 */
#include "quorlin_dsp/util/text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct F64Case {
  double value;
  const char* text;
};

// Bounds of the exponent rule: 0.0001 and 9999999999999998.0 stay plain, while 9.9999999999999e-5
// and 1e16 switch; -0.0 keeps its sign, and NaN and the infinities have fixed words.
TEST(Text, RealNumbersReadBackAndFollowTheExponentRule) {
  const F64Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {0.5, "0.5"},
      {-1.5, "-1.5"},
      {20000.0, "20000.0"},
      {44100.0, "44100.0"},
      {1e-5, "1e-5"},
      {2.2675736961451248e-5, "2.2675736961451248e-5"},
      {0.0001, "0.0001"},
      {9.9999999999999e-5, "9.9999999999999e-5"},
      {1e16, "1e16"},
      {9999999999999998.0, "9999999999999998.0"},
      {0.1, "0.1"},
      {0.07123792865282977, "0.07123792865282977"},
      {1.2e300, "1.2e300"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(quorlin_dsp::text::f64(c.value), c.text) << c.text;
}

TEST(Text, SinglePrecisionHasNoFractionWhenWhole) {
  EXPECT_EQ(quorlin_dsp::text::f32(1.0f), "1");
  EXPECT_EQ(quorlin_dsp::text::f32(0.1f), "0.1");
  EXPECT_EQ(quorlin_dsp::text::f32(44100.0f), "44100");
  EXPECT_EQ(quorlin_dsp::text::f32(48000.5f), "48000.5");
  EXPECT_EQ(quorlin_dsp::text::f32(1e-7f), "0.0000001");
  // 1e20f prints all its integer digits, because f32 has no exponent form.
  EXPECT_EQ(quorlin_dsp::text::f32(1e20f), "100000000000000000000");
}

TEST(Text, ConcatUsesEachValuesForm) {
  // One-byte integers print as numbers, not characters, and bool prints as true.
  EXPECT_EQ(quorlin_dsp::text::concat("holding voice idx ", std::uint8_t{7}), "holding voice idx 7");
  EXPECT_EQ(quorlin_dsp::text::concat("v ", std::int8_t{-1}, " ", true, " ", 0.5), "v -1 true 0.5");
  const double xs[] = {0.0, 2.0};
  // list wraps the f64 forms in brackets and separates them with ", ".
  EXPECT_EQ(quorlin_dsp::text::list(xs), "[0.0, 2.0]");
}

}  // namespace
