/*
 * Pins the exact draw sequence from a default-constructed generator, and the values of its derived
 * draws. It checks that a copy continues the same sequence, and that 10000 draws from an all-ones
 * seed stay inside their half-open ranges.
 */
#include "quorlin_dsp/util/rng.hpp"

#include <gtest/gtest.h>

namespace {

using quorlin_dsp::Rng;

TEST(Rng, KnownSequenceFromZero) {
  Rng rng;
  EXPECT_EQ(rng.next_f64(), 0.06684420433825844);
  // The state after one draw is pinned too, so a change to the advance step fails here, not only
  // in the output.
  EXPECT_EQ(rng.state, 0xa0761d6478bd642fULL);
  EXPECT_EQ(rng.next_f64(), 0.8073097004083198);
  EXPECT_EQ(rng.next_f64(), 0.3827410455699287);
  EXPECT_EQ(rng.next_f64(), 0.4716341357139433);
}

TEST(Rng, DerivedDrawsFromZero) {
  EXPECT_EQ(Rng{}.next_f32(), 0.5599615573883057f);
  EXPECT_EQ(Rng{}.next_spread(1e-5), -4.331557956617416e-06);
  // next_bipolar is the first next_f64 draw minus 0.5, and next_scaled is that draw times the
  // scale.
  EXPECT_EQ(Rng{}.next_bipolar(), 0.06684420433825844 - 0.5);
  EXPECT_EQ(Rng{}.next_scaled(0.01), 0.06684420433825844 * 0.01);
}

TEST(Rng, CopyContinuesTheSameSequence) {
  Rng a;
  a.next_f64();
  // Copying the state duplicates the generator, so both copies give identical draws from there on.
  Rng b = a;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next_f64(), b.next_f64());
}

TEST(Rng, DrawsStayInTheirRanges) {
  Rng rng{0xffffffffffffffffULL};
  for (int i = 0; i < 10000; ++i) {
    const double d = rng.next_f64();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const float f = rng.next_f32();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    const double s = rng.next_spread(0.2);
    // next_spread(w) stays within [-w / 2, w / 2); with w = 0.2 that is [-0.1, 0.1).
    ASSERT_GE(s, -0.1);
    ASSERT_LT(s, 0.1);
  }
}

}  // namespace
