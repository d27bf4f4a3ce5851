/*
 * Checks that a Clock's tick is the reciprocal of its rate and its Nyquist frequency half the
 * rate, and that only an explicit zero rate yields an infinite tick.
 */
#include "quorlin_dsp/modulate/clock.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quorlin_dsp::Clock;

TEST(Clock, TickIsOneIeeeDivision) {
  EXPECT_EQ(Clock(44100.0).tick, 2.2675736961451248e-5);
  EXPECT_EQ(Clock(48000.0).tick, 2.0833333333333333e-5);
  EXPECT_EQ(Clock(44100.0).nyquist(), 22050.0);
}

TEST(Clock, ZeroRateIsAcceptedWithAnInfiniteTick) {
  const Clock c(0.0);
  EXPECT_TRUE(std::isinf(c.tick));
  EXPECT_EQ(Clock{}.tick, 0.0);
}

}  // namespace
