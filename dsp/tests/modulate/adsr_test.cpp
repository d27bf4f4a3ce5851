/*
 * Steps the linear ADSR at a 1 kHz clock, checking each output sample for zero and short stage
 * times, how trigger and sustain keep the current value, and stage times set before the clock.
 */
#include "quorlin_dsp/modulate/adsr.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quorlin_dsp;

std::vector<double> run(Adsr& e, const AdsrSpec& s, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(e.tick(s));
  return out;
}

AdsrSpec spec(double a, double d, double s, double r) {
  AdsrSpec out;
  out.update_clock(Clock(1000.0));
  out.set(AdsrStage::A, a);
  out.set(AdsrStage::D, d);
  out.set(AdsrStage::S, s);
  out.set(AdsrStage::R, r);
  return out;
}

// A zero time gives an increment of 1, so attack goes from 0 to 1 in one step, decay falls to 0
// and the level jumps up to the sustain 0.5.
TEST(Adsr, ZeroTimesTakeOneSamplePerSwing) {
  const AdsrSpec s = spec(0.0, 0.0, 0.5, 0.0);
  Adsr e;
  EXPECT_EQ(run(e, s, 3), (std::vector<double>{0.0, 1.0, 1.0}));
  EXPECT_EQ(e.stage, AdsrStage::D);
  EXPECT_EQ(e.next_val, 0.0);
  EXPECT_EQ(run(e, s, 3), (std::vector<double>{0.5, 0.5, 0.5}));
  EXPECT_EQ(e.stage, AdsrStage::S);
}

TEST(Adsr, DecayAndReleaseFallAtTheFullSwingSlope) {
  const AdsrSpec s = spec(0.004, 0.004, 0.5, 0.008);
  Adsr e;
  // 0.004 s at a 0.001 tick steps 0.25 per sample.
  EXPECT_EQ(run(e, s, 7), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 0.75}));
  EXPECT_EQ(e.tick(s), 0.5);
  EXPECT_EQ(e.stage, AdsrStage::D);  // 0.5 is not below s
  EXPECT_EQ(e.tick(s), 0.5);         // 0.25 is: the level jumps up to s
  EXPECT_EQ(e.stage, AdsrStage::S);

  e.release();
  // Release moves 0.001/0.008 = 0.125 per sample; once next_val goes below zero the output reads
  // 0.
  EXPECT_EQ(run(e, s, 6), (std::vector<double>{0.5, 0.375, 0.25, 0.125, 0.0, 0.0}));
  EXPECT_EQ(e.next_val, -0.125);
  EXPECT_EQ(run(e, s, 2), (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(e.stage, AdsrStage::R);
}

TEST(Adsr, TriggerKeepsANegativeValue) {
  const AdsrSpec s = spec(0.004, 0.004, 0.5, 0.008);
  Adsr e{AdsrStage::R, -0.125};
  e.trigger();
  EXPECT_EQ(e.stage, AdsrStage::A);
  // Attack adds 0.25 to the kept -0.125, and sustain then holds the 0.375 reached rather than
  // jumping to 0.5.
  EXPECT_EQ(run(e, s, 2), (std::vector<double>{-0.125, 0.125}));
  e.sustain();
  EXPECT_EQ(run(e, s, 2), (std::vector<double>{0.375, 0.375}));
}

TEST(AdsrSpec, GetAndClockRefresh) {
  AdsrSpec s;
  s.set(AdsrStage::A, 0.5);
  s.set(AdsrStage::S, 0.25);
  EXPECT_EQ(s.a.tick_over_time, 0.0);  // tick still 0
  s.update_clock(Clock(1000.0));
  // 0.001/0.5 = 0.002, and decay's unset time gives an increment of 1.
  EXPECT_EQ(s.a.tick_over_time, 0.002);
  EXPECT_EQ(s.d.tick_over_time, 1.0);
  EXPECT_EQ(s.get(AdsrStage::A), 0.5);
  EXPECT_EQ(s.get(AdsrStage::D), 0.0);
  EXPECT_EQ(s.get(AdsrStage::S), 0.25);
  EXPECT_EQ(s.get(AdsrStage::R), 0.0);
}

}  // namespace
