/*
 * Tests PitchCache::get, which adds its octave, env, semis and lfo offsets in that order. The sum
 * times 0.08333333333333333 goes to exp2, and the input pitch is multiplied by the result. The
 * five inputs and the output are remembered, and a call whose inputs all compare equal to the
 * stored ones returns the stored output without recomputing. Equality uses ==, so -0.0 matches 0.0
 * and NaN never matches.
 */
#include "quorlin_dsp/pitch/pitch_cache.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using quorlin_dsp::PitchCache;

struct OctaveCase {
  double semis;
  double expected;
};

void PrintTo(const OctaveCase& c, std::ostream* os) { *os << "semis=" << c.semis; }

class PitchCacheOctaves : public ::testing::TestWithParam<OctaveCase> {};

TEST_P(PitchCacheOctaves, AreExact) {
  PitchCache cache;
  // 12, -12 and 24 times 0.08333333333333333 round to exactly 1, -1 and 2, so exp2 and the product
  // are exact.
  EXPECT_EQ(cache.get(1.0, 0.0, GetParam().semis, 0.0, 0.0), GetParam().expected);
  EXPECT_EQ(cache.last_output_pitch, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PitchCache, PitchCacheOctaves,
                         ::testing::Values(OctaveCase{12.0, 2.0}, OctaveCase{-12.0, 0.5}, OctaveCase{24.0, 4.0}));

TEST(PitchCache, OffsetsSummingToZeroReturnTheInputItself) {
  PitchCache cache;
  const double input = 0.01234567891234;
  // -1 + 1 sums to 0, and exp2(0) is 1, so the input comes back bit for bit.
  EXPECT_EQ(cache.get(input, 0.0, -1.0, 1.0, 0.0), input);
}

TEST(PitchCache, SumsOctaveEnvSemisLfoInThatOrder) {
  // (0.1 + 0.2) + 0.3 differs from (0.1 + 0.3) + 0.2 in the last bit.
  PitchCache cache;
  // The expected value mirrors get's addition order: octave 0.1, env 0.2, semis 0.3, then lfo 0.0.
  const double sum = ((0.1 + 0.2) + 0.3) + 0.0;
  EXPECT_EQ(cache.get(1.0, 0.1, 0.3, 0.2, 0.0), std::exp2(sum * 0.08333333333333333));
}

// A poisoned stored output shows whether a call computed or answered from the cache.
TEST(PitchCache, RepeatedInputsAnswerFromTheCache) {
  PitchCache cache;
  const double first = cache.get(0.01, 1.0, 2.0, 3.0, 4.0);
  EXPECT_EQ(first, 0.01 * std::exp2(10.0 * 0.08333333333333333));
  // Overwriting the stored output makes a cache hit visible as -1 instead of the true pitch.
  cache.last_output_pitch = -1.0;
  EXPECT_EQ(cache.get(0.01, 1.0, 2.0, 3.0, 4.0), -1.0);
  // -0.0 + 4.0 is exactly 4.0, so the inputs are still identical and the cache answers.
  EXPECT_EQ(cache.get(0.01, 1.0, 2.0, 3.0, -0.0 + 4.0), -1.0);
}

TEST(PitchCache, AnyChangedInputRecomputes) {
  const double base[5] = {0.01, 1.0, 2.0, 3.0, 4.0};
  for (int changed = 0; changed < 5; ++changed) {
    PitchCache cache;
    cache.get(base[0], base[1], base[2], base[3], base[4]);
    cache.last_output_pitch = -1.0;
    double in[5] = {base[0], base[1], base[2], base[3], base[4]};
    // Each pass changes one of the five inputs by 0.5, so every input takes part in the hit check.
    in[changed] += 0.5;
    EXPECT_NE(cache.get(in[0], in[1], in[2], in[3], in[4]), -1.0) << "input " << changed;
  }
}

TEST(PitchCache, NaNAlwaysRecomputes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  PitchCache cache;
  cache.get(1.0, 0.0, 0.0, 0.0, nan);
  cache.last_output_pitch = -1.0;
  // NaN never equals the stored NaN, so the call recomputes and returns NaN instead of the
  // poisoned -1.
  EXPECT_TRUE(std::isnan(cache.get(1.0, 0.0, 0.0, 0.0, nan)));
}

TEST(PitchCache, FreshCacheAnswersZeroAndNegativeZeroMatches) {
  PitchCache cache;
  EXPECT_EQ(cache.last_output_pitch, 0.0);
  cache.last_output_pitch = -1.0;
  // A fresh cache stores all zeros, and -0.0 == 0.0, so these inputs hit and return the stored
  // value.
  EXPECT_EQ(cache.get(-0.0, 0.0, -0.0, 0.0, 0.0), -1.0);
}

}  // namespace
