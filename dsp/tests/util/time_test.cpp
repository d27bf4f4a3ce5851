/*
 * Tests Time, which keeps a duration in seconds and a whole sample count re-derived whenever
 * either the time or the clock changes. The count truncates toward zero and saturates to the
 * uint64 range, with negative and NaN times giving 0. Also tests split, lerp and the AddInv and
 * MulInv pairs.
 */
#include "quorlin_dsp/util/time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using quorlin_dsp::Clock;
using quorlin_dsp::Time;

TEST(Time, SamplesFollowTimeAndRate) {
  Time t;
  t.update_clock(Clock(44100.0));
  t.set_time(0.5);
  // 0.5 s * 44100 = 22050 samples.
  EXPECT_EQ(t.time_samples, 22050u);
  t.update_clock(Clock(48000.0));
  EXPECT_EQ(t.time_samples, 24000u);
}

struct SaturationCase {
  double time;
  std::uint64_t samples;
};

void PrintTo(const SaturationCase& c, std::ostream* os) { *os << "time=" << c.time; }

class TimeSaturation : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(TimeSaturation, NeverLeavesTheIntegerRange) {
  Time t;
  t.update_clock(Clock(44100.0));
  t.set_time(GetParam().time);
  EXPECT_EQ(t.time_samples, GetParam().samples);
}

// The last case is 0.999 of one sample, which truncates to 0; 1e300 and infinity clamp to the
// uint64 maximum.
INSTANTIATE_TEST_SUITE_P(
    Time, TimeSaturation,
    ::testing::Values(SaturationCase{-1.0, 0}, SaturationCase{std::numeric_limits<double>::quiet_NaN(), 0},
                      SaturationCase{1e300, 18446744073709551615ULL},
                      SaturationCase{std::numeric_limits<double>::infinity(), 18446744073709551615ULL},
                      SaturationCase{1.0 / 44100.0 * 0.999, 0}));

TEST(Split, WholeAndFraction) {
  // Whole part as unsigned and fraction part; -0.25 gives whole 0 but fraction 0.75, and infinity
  // gives the saturated whole part with a NaN fraction.
  auto [w, f] = quorlin_dsp::split(2.75);
  EXPECT_EQ(w, 2u);
  EXPECT_EQ(f, 0.75);
  auto [nw, nf] = quorlin_dsp::split(-0.25);
  EXPECT_EQ(nw, 0u);
  EXPECT_EQ(nf, 0.75);
  auto [iw, inf] = quorlin_dsp::split(std::numeric_limits<double>::infinity());
  EXPECT_EQ(iw, 18446744073709551615ULL);
  EXPECT_TRUE(std::isnan(inf));
}

TEST(Lerp, InterpolatesAndExtrapolates) {
  EXPECT_EQ(quorlin_dsp::lerp(1.0, 3.0, 0.5), 2.0);
  // t outside [0, 1] extrapolates along the same line: t = 2 gives 5 and t = -1 gives -1.
  EXPECT_EQ(quorlin_dsp::lerp(1.0, 3.0, 2.0), 5.0);
  EXPECT_EQ(quorlin_dsp::lerp(1.0, 3.0, -1.0), -1.0);
}

TEST(Inverses, KeepComplementAndReciprocal) {
  quorlin_dsp::AddInv a(0.25);
  EXPECT_EQ(a.base, 0.25);
  EXPECT_EQ(a.inv, 0.75);
  a.set(0.1);
  EXPECT_EQ(a.inv, 1.0 - 0.1);
  quorlin_dsp::MulInv m;
  m.set(4.0);
  EXPECT_EQ(m.base, 4.0);
  EXPECT_EQ(m.inv, 0.25);
  m.set(0.0);
  // A zero base gives an infinite reciprocal, not a stop.
  EXPECT_TRUE(std::isinf(m.inv));
}

}  // namespace
