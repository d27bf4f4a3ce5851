/*
 * Tests the delay-then-ramp envelope and the TimeStage it ramps with: how tick over time is
 * derived and refreshed, how a total time splits into delay and ramp, and the exact samples of a
 * one-second fade and of sustain.
 */
#include "quorlin_dsp/modulate/da_env.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using namespace quorlin_dsp;

std::vector<double> run(DaEnv& e, const DaEnvSpec& s, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(e.tick(s));
  return out;
}

TEST(TimeStage, IncrementOfAFullSwing) {
  const struct {
    double tick, time, expected;
  } cases[] = {
      {0.001, 0.5, 0.002},
      {0.001, 0.0, 1.0},
      {0.001, -2.0, 1.0},
      {0.001, std::numeric_limits<double>::quiet_NaN(), 1.0},
  };
  // Zero, negative and NaN times all give an increment of 1, a full swing in one sample.
  for (const auto& c : cases) {
    TimeStage t;
    t.set_time(c.tick, c.time);
    EXPECT_EQ(t.tick_over_time, c.expected) << c.time;
  }
  TimeStage t;
  t.set_time(0.001, 0.5);
  // set_tick reuses the stored time: 0.004/0.5 = 0.008.
  t.set_tick(0.004);
  EXPECT_EQ(t.tick_over_time, 0.008);
}

TEST(DaEnvSpec, TotalTimeSplitsIntoDelayAndRamp) {
  DaEnvSpec s;
  s.update_clock(Clock(1000.0));
  s.set_time(1.0);
  EXPECT_EQ(s.d, 0.66);
  EXPECT_EQ(s.a.time, 0.34);
  EXPECT_EQ(s.a.tick_over_time, 0.001 / 0.34);
  EXPECT_EQ(s.time(), 0.66 + 0.34);
}

TEST(DaEnvSpec, ClockRefreshesTheRamp) {
  DaEnvSpec s;
  s.set_time(1.0);
  EXPECT_EQ(s.a.tick_over_time, 0.0);  // tick still 0
  s.update_clock(Clock(1000.0));
  EXPECT_EQ(s.tick, 0.001);
  EXPECT_EQ(s.a.tick_over_time, 0.001 / 0.34);
}

TEST(DaEnv, OneSecondFadeAtAMillisecondTick) {
  DaEnvSpec s;
  s.update_clock(Clock(1000.0));
  s.set_time(1.0);
  DaEnv e;
  const std::vector<double> out = run(e, s, 1100);
  for (int i = 0; i < 662; ++i) ASSERT_EQ(out[i], 0.0) << i;
  // The first ramp step is 1/340; the level at out[1001] is still a few ulps under 1, so exactly 1
  // first appears at 1002.
  EXPECT_EQ(out[662], 0.0029411764705882353);
  EXPECT_EQ(out[1000], 0.9970588235294088);
  EXPECT_EQ(out[1001], 0.999999999999997);
  for (int i = 1002; i < 1100; ++i) ASSERT_EQ(out[i], 1.0) << i;
  EXPECT_EQ(e.stage, DaEnvStage::S);
}

TEST(DaEnv, ZeroTimeRampsInOneSample) {
  DaEnvSpec s;
  s.update_clock(Clock(1000.0));
  s.set_time(0.0);
  DaEnv e;
  // Even at zero time, three zero samples come out before the single-step ramp reaches 1.
  EXPECT_EQ(run(e, s, 7), (std::vector<double>{0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}));
}

TEST(DaEnv, SustainHoldsTheLevelOutput) {
  DaEnvSpec s;
  s.update_clock(Clock(1000.0));
  s.set_time(0.1);
  DaEnv delayed;
  run(delayed, s, 30);
  // After 30 samples the envelope is still in its delay, so sustain holds 0.
  delayed.sustain();
  EXPECT_EQ(delayed.stage, DaEnvStage::S);
  EXPECT_EQ(run(delayed, s, 100), std::vector<double>(100, 0.0));

  DaEnv ramping;
  run(ramping, s, 80);
  ASSERT_EQ(ramping.stage, DaEnvStage::A);
  const double level = ramping.val;
  // Sustain freezes the ramp at whatever level it had reached.
  ramping.sustain();
  EXPECT_EQ(run(ramping, s, 3), std::vector<double>(3, level));

  ramping.reset();
  EXPECT_EQ(ramping.stage, DaEnvStage::D);
  EXPECT_EQ(ramping.val, 0.0);
}

}  // namespace
