/*
 * Tests the exponential ADSR, whose segments step through coef and base derived from time and
 * sample rate and stop at the peak; a segment with coef 0 jumps straight to base. Covers defaults,
 * coefficient values, clock refresh, sustain changes and stage changes.
 */
#include "quorlin_dsp/modulate/exp_adsr.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using namespace quorlin_dsp;

ExpAdsrSpec spec_at(double rate) {
  ExpAdsrSpec s;
  s.update_clock(Clock(rate));
  return s;
}

std::vector<double> run(ExpAdsr& e, const ExpAdsrSpec& s, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(e.tick(s));
  return out;
}

void expect_stage(const ExpTimeStage& t, double offset, double peak, double dir, double base) {
  EXPECT_EQ(t.time, 0.0);
  EXPECT_EQ(t.offset, offset);
  EXPECT_EQ(t.peak, peak);
  EXPECT_EQ(t.dir, dir);
  EXPECT_EQ(t.base, base);
  EXPECT_EQ(t.coef, 0.0);
}

TEST(ExpAdsrSpec, DefaultJumpsEverySegment) {
  const ExpAdsrSpec s;
  // With coef 0, base is peak + dir times offset: 1 + 0.22313 for attack, 1 - 0.00708 for decay, 0
  // - 0.00708 for release.
  expect_stage(s.a, 0.22313016014, 1.0, 1.0, 1.22313016014);
  expect_stage(s.d, 0.00708340892, 1.0, -1.0, 0.99291659108);
  expect_stage(s.r, 0.00708340892, 0.0, -1.0, -0.00708340892);
  EXPECT_EQ(s.s, 1.0);
  EXPECT_EQ(s.sample_rate, 0.0);
}

TEST(ExpAdsrSpec, AttackCoefficientsAt44100) {
  ExpAdsrSpec s = spec_at(44100.0);
  s.set(AdsrStage::A, 0.01);
  // 10 ms is 441 samples; coef^441 = 0.18243 = 0.22313/1.22313, and base = (1 - coef) times
  // 1.22313 = 0.0038506 times 1.22313 = 0.0047098.
  EXPECT_DOUBLE_EQ(s.a.coef, 0.9961493528332417);
  EXPECT_DOUBLE_EQ(s.a.base, 0.004709842685719734);
  EXPECT_EQ(s.get(AdsrStage::A), 0.01);
}

TEST(ExpAdsrSpec, ClockRefreshesTimesSetBeforeIt) {
  ExpAdsrSpec s;
  s.set(AdsrStage::R, 0.5);
  // Without a sample rate the coefficient stays 0 until update_clock recomputes it.
  EXPECT_EQ(s.r.coef, 0.0);
  s.update_clock(Clock(44100.0));
  ExpAdsrSpec direct = spec_at(44100.0);
  direct.set(AdsrStage::R, 0.5);
  EXPECT_GT(s.r.coef, 0.0);
  EXPECT_EQ(s.r.coef, direct.r.coef);
  EXPECT_EQ(s.r.base, direct.r.base);
}

TEST(ExpAdsrSpec, NonPositiveOrNaNTimeJumps) {
  for (double t : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    ExpAdsrSpec s = spec_at(44100.0);
    s.set(AdsrStage::D, 0.1);
    s.set(AdsrStage::D, t);
    // An unusable time puts the decay back to a jump, with base 1 - 0.00708.
    EXPECT_EQ(s.d.coef, 0.0) << t;
    EXPECT_EQ(s.d.base, 0.99291659108) << t;
  }
}

TEST(ExpAdsrSpec, SustainMovesOnlyTheDecayTarget) {
  ExpAdsrSpec s = spec_at(44100.0);
  s.set(AdsrStage::D, 0.2);
  const double coef = s.d.coef;
  s.set(AdsrStage::S, 0.5);
  EXPECT_EQ(s.s, 0.5);
  EXPECT_EQ(s.get(AdsrStage::S), 0.5);
  EXPECT_EQ(s.d.peak, 0.5);
  EXPECT_EQ(s.d.coef, coef);
  // Sustain changes only the decay's peak and base, keeping coef: base is (1 - coef) times the new
  // target.
  EXPECT_EQ(s.d.base, (1.0 - coef) * (0.5 - 0.00708340892));
}

TEST(ExpAdsr, AttackOf10msReachesOneAfter442Steps) {
  ExpAdsrSpec s = spec_at(44100.0);
  s.set(AdsrStage::A, 0.01);
  s.set(AdsrStage::D, 0.1);
  ExpAdsr e;
  run(e, s, 441);
  EXPECT_EQ(e.stage, AdsrStage::A);
  EXPECT_LT(e.next_val, 1.0);
  // After 441 steps the curve is only about 6e-15 short of 1, so the crossing falls on step 442.
  EXPECT_NEAR(e.next_val, 1.0 - 6e-15, 1e-15);
  EXPECT_LT(e.tick(s), 1.0);
  EXPECT_GE(e.next_val, 1.0);
  EXPECT_EQ(e.tick(s), 1.0);
  EXPECT_EQ(e.stage, AdsrStage::D);
  EXPECT_EQ(e.next_val, 1.0);
}

TEST(ExpAdsr, DefaultSpecEndsTheAttackAtTheSustainLevel) {
  const ExpAdsrSpec s;
  ExpAdsr e;
  EXPECT_EQ(e.tick(s), 0.0);
  // The default attack jumps to its base 1.22313 in one tick; the output then reads 1 and the
  // envelope settles in S.
  EXPECT_EQ(e.next_val, 1.22313016014);
  EXPECT_EQ(run(e, s, 3), (std::vector<double>{1.0, 1.0, 1.0}));
  EXPECT_EQ(e.stage, AdsrStage::S);
}

TEST(ExpAdsr, DecayWithoutSampleRateStillPassesThroughD) {
  ExpAdsrSpec s;
  s.set(AdsrStage::D, 0.5);
  ExpAdsr e;
  e.tick(s);
  // Without a sample rate the decay has coef 0 and jumps below the sustain 1, so one tick in D
  // leads to S.
  EXPECT_EQ(e.tick(s), 1.0);
  EXPECT_EQ(e.stage, AdsrStage::D);
  EXPECT_EQ(e.tick(s), 1.0);
  EXPECT_EQ(e.stage, AdsrStage::S);
}

TEST(ExpAdsr, NoDecayStopsTheAttackAtSustain) {
  ExpAdsrSpec s = spec_at(44100.0);
  s.set(AdsrStage::A, 0.001);
  s.set(AdsrStage::S, 0.5);
  ExpAdsr e;
  double v = 0.0;
  // The attack ends on the tick whose starting value is at least the sustain level, and that tick
  // outputs the sustain level itself.
  while (e.stage == AdsrStage::A) {
    const double before = e.next_val;
    v = e.tick(s);
    if (e.stage == AdsrStage::A)
      EXPECT_LT(before, 0.5);
    else
      EXPECT_GE(before, 0.5);
  }
  EXPECT_EQ(v, 0.5);
  EXPECT_EQ(e.stage, AdsrStage::S);
  EXPECT_EQ(run(e, s, 2), (std::vector<double>{0.5, 0.5}));
}

TEST(ExpAdsr, RaisingSustainDuringDecayEndsIt) {
  ExpAdsrSpec s = spec_at(44100.0);
  s.set(AdsrStage::D, 1.0);
  s.set(AdsrStage::S, 0.2);
  ExpAdsr e;
  run(e, s, 200);
  ASSERT_EQ(e.stage, AdsrStage::D);
  s.set(AdsrStage::S, 0.999999);
  // Sustain raised above the decay's current level ends the decay at once, outputting the new
  // sustain.
  EXPECT_EQ(e.tick(s), 0.999999);
  EXPECT_EQ(e.stage, AdsrStage::S);
}

TEST(ExpAdsr, VeryFastDecayBelowTheOffsetDipsUnderZeroOnce) {
  ExpAdsrSpec s = spec_at(44100.0);
  s.set(AdsrStage::D, 1e-5);
  s.set(AdsrStage::S, 0.001);
  ExpAdsr e;
  run(e, s, 2);  // 0.0, then 1.0 entering D
  ASSERT_EQ(e.stage, AdsrStage::D);
  EXPECT_EQ(e.tick(s), 1.0);
  // The target 0.001 - 0.00708 is below zero and 1e-5 s is under one sample, so one step lands at
  // -0.00607, which counts as finished.
  EXPECT_NEAR(e.next_val, -0.006070197518493463, 1e-15);
  EXPECT_TRUE(e.is_finished());
  EXPECT_EQ(e.tick(s), 0.001);
  EXPECT_EQ(e.stage, AdsrStage::S);
  EXPECT_FALSE(e.is_finished());
}

TEST(ExpAdsr, InstantReleaseReturnsTheHeldValueOnceThenZero) {
  const ExpAdsrSpec s;
  ExpAdsr e;
  run(e, s, 3);
  e.release();
  EXPECT_EQ(e.tick(s), 1.0);
  // An instant release outputs the held 1 once and sets next_val to the release base -0.00708;
  // later ticks output 0 and leave it there.
  EXPECT_EQ(e.next_val, -0.00708340892);
  EXPECT_TRUE(e.is_finished());
  EXPECT_EQ(run(e, s, 2), (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(e.next_val, -0.00708340892);
  EXPECT_EQ(e.stage, AdsrStage::R);
}

TEST(ExpAdsr, StageChangesKeepTheValueButNotANegativeOne) {
  ExpAdsr finished{AdsrStage::R, -0.004};
  finished.trigger();
  EXPECT_EQ(finished.stage, AdsrStage::A);
  // Trigger resets a negative value to 0 but keeps a positive one; release keeps the value too.
  EXPECT_EQ(finished.next_val, 0.0);

  ExpAdsr releasing{AdsrStage::R, 0.3};
  releasing.trigger();
  EXPECT_EQ(releasing.next_val, 0.3);

  ExpAdsr attacking{AdsrStage::A, 0.6};
  attacking.release();
  EXPECT_EQ(attacking.stage, AdsrStage::R);
  EXPECT_EQ(attacking.next_val, 0.6);

  ExpAdsr latched{AdsrStage::R, -1.0};
  latched.sustain();
  EXPECT_EQ(latched.stage, AdsrStage::S);
  EXPECT_EQ(latched.next_val, 0.0);
  latched.set_stage(AdsrStage::D);
  EXPECT_EQ(latched.stage, AdsrStage::D);
}

TEST(ExpAdsr, NaNIsNotFinished) {
  const ExpAdsr e{AdsrStage::R, std::numeric_limits<double>::quiet_NaN()};
  // Any comparison with NaN is false, so a NaN value never reads as finished.
  EXPECT_FALSE(e.is_finished());
}

TEST(ExpAdsr, ReleaseAlwaysEnds) {
  ExpAdsrSpec s = spec_at(44100.0);
  s.set(AdsrStage::R, 0.01);
  ExpAdsr e{AdsrStage::S, 0.3};
  e.release();
  int n = 0;
  while (!e.is_finished() && n < 1000) {
    e.tick(s);
    ++n;
  }
  EXPECT_TRUE(e.is_finished());
  // From 0.3 the swing is shorter than a full one of 441 samples.
  EXPECT_LT(n, 441);
  EXPECT_GT(n, 100);
}

}  // namespace
