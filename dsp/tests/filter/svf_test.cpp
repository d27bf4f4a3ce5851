/*
 * Tests the state-variable filter: how the spec derives k from q and g_prime from cutoff and
 * clock, cooking into a copy retuned alone, the coefficient cache that takes a tangent only when
 * g_prime changes, one-sample state steps, and each output mode's mix of the three nodes.
 */
#include "quorlin_dsp/filter/svf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace quorlin_dsp;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SvfSpec spec_at(double rate, double cutoff, double q) {
  SvfSpec s;
  s.set_cutoff(cutoff);
  s.set_q(q);
  s.update_clock(Clock(rate));
  return s;
}

TEST(SvfSpec, DampingFromQ) {
  // The expected pairs lie on the line k = 2 - 1.85 q: q 0.5 gives 2 - 0.925 = 1.075, and q 1
  // gives 0.15 with its last bit off from rounding.
  const struct { double q, k; } cases[] = {{0.0, 2.0}, {1.0, 0.1499999999999999}, {0.5, 1.075}};
  for (const auto& c : cases) {
    SvfSpec s;
    s.set_q(c.q);
    EXPECT_EQ(s.k, c.k) << c.q;
  }
}

TEST(SvfSpec, SettingsBeforeTheClockAreRecomputedByIt) {
  SvfSpec s;
  s.set_cutoff(1000.0);
  // Without a clock pi_tick is still 0, so cutoff times pi_tick is 0.
  EXPECT_EQ(s.g_prime, 0.0);
  s.q = 1.0;  // k is derived again from the stored q
  s.update_clock(Clock(44100.0));
  // pi_tick is pi/44100, and g_prime is 1000 times it.
  EXPECT_EQ(s.pi_tick, 7.123792865282977e-5);
  EXPECT_EQ(s.g_prime, 0.07123792865282977);
  EXPECT_EQ(s.k, 0.1499999999999999);
  s.set_cutoff(2000.0);
  EXPECT_EQ(s.g_prime, 2000.0 * 7.123792865282977e-5);
}

TEST(SvfSpec, CookCopiesAndCookedCutoffLeavesTheSpecAlone) {
  const SvfSpec s = spec_at(44100.0, 1000.0, 0.5);
  CookedSvfSpec c = s.cook();
  EXPECT_EQ(c.pi_tick, s.pi_tick);
  EXPECT_EQ(c.g_prime, s.g_prime);
  EXPECT_EQ(c.k, 1.075);
  // The cooked copy recomputes its own g_prime from its pi_tick; the spec it came from keeps 1000
  // times pi_tick.
  c.set_cutoff(500.0);
  EXPECT_EQ(c.g_prime, 500.0 * 7.123792865282977e-5);
  EXPECT_EQ(s.g_prime, 0.07123792865282977);
}

TEST(SvfCoef, CoefficientsAt1kHz) {
  const SvfSpec s = spec_at(44100.0, 1000.0, 0.5);
  SvfCoef cache;
  const SvfCoefs a = cache.update(s.g_prime, s.k);
  // g is tan(0.0712379) = 0.0713587; a[0] = 1/((1.075 + g)g + 1) = 1/1.08180 = 0.924383, and each
  // next coefficient is the previous one times g.
  EXPECT_DOUBLE_EQ(cache.g, 0.0713586808669493);
  EXPECT_DOUBLE_EQ(a[0], 0.9243830251514289);
  EXPECT_DOUBLE_EQ(a[1], 0.06596275329060598);
  EXPECT_DOUBLE_EQ(a[2], 0.004707015061169662);
  // From the cached g, in the order the render computes them: another order moves last bits.
  const double den = (1.075 + cache.g) * cache.g + 1.0;
  EXPECT_EQ(a[0], 1.0 / den);
  EXPECT_EQ(a[1], a[0] * cache.g);
  EXPECT_EQ(a[2], a[1] * cache.g);
}

TEST(SvfCoef, ZeroFilledCacheAlreadyMatchesZeroInputs) {
  SvfCoef cache;
  // Computed afresh, zero inputs would give a[0] of 1, as the zero-cutoff test shows; all zeros
  // means the zero-filled cache matched and came back as it stands.
  EXPECT_EQ(cache.update(0.0, 0.0), (SvfCoefs{0.0, 0.0, 0.0}));
}

TEST(SvfCoef, TangentIsTakenOnlyWhenGPrimeChanges) {
  SvfCoef cache;
  cache.update(0.1, 1.0);
  // A marker in g shows whether the next updates take the tangent again.
  constexpr double marker = 0.5;
  cache.g = marker;
  // Inputs unchanged: nothing is recomputed, so g keeps the marker and the coefficients still come
  // from tan(0.1).
  const SvfCoefs before = cache.update(0.1, 1.0);
  EXPECT_EQ(cache.g, marker);
  EXPECT_DOUBLE_EQ(before[1], before[0] * std::tan(0.1));  // not recomputed either

  // Only k changed: the coefficients are rebuilt from the cached g, here the marker, giving 1/((2
  // + 0.5)0.5 + 1) = 1/2.25.
  const SvfCoefs k_only = cache.update(0.1, 2.0);
  EXPECT_EQ(cache.g, marker);
  EXPECT_EQ(cache.k, 2.0);
  EXPECT_EQ(k_only[0], 1.0 / ((2.0 + marker) * marker + 1.0));

  cache.update(0.2, 2.0);
  EXPECT_DOUBLE_EQ(cache.g, std::tan(0.2));
  EXPECT_EQ(cache.g_prime, 0.2);
}

TEST(SvfCoef, NaNNeverMatchesTheCache) {
  SvfCoef cache;
  cache.update(kNaN, 1.0);
  cache.g = 0.5;
  // NaN never compares equal to the stored NaN, so the tangent is taken again and overwrites the
  // 0.5.
  cache.update(kNaN, 1.0);
  EXPECT_TRUE(std::isnan(cache.g));
  // A NaN damping is recomputed too, without a tangent.
  cache.update(0.3, kNaN);
  cache.g = 0.5;
  const SvfCoefs a = cache.update(0.3, kNaN);
  EXPECT_EQ(cache.g, 0.5);
  EXPECT_TRUE(std::isnan(a[0]));
}

TEST(SvfState, OneStepFromRest) {
  const SvfSpec s = spec_at(44100.0, 1000.0, 0.5);
  SvfCoef cache;
  const SvfCoefs a = cache.update(s.g_prime, s.k);
  SvfState st;
  const SvfNodes n = st.tick(a, 1.0);
  EXPECT_EQ(n, (SvfNodes{1.0, a[1], a[2]}));
  EXPECT_EQ(st.hist[0], 2.0 * a[1]);
  EXPECT_EQ(st.hist[1], 2.0 * a[2]);
}

TEST(SvfState, ZeroCutoffPassesNothingLowAndEverythingHigh) {
  SvfCoef cache;
  const SvfCoefs a = cache.update(0.0, 2.0);
  EXPECT_EQ(a, (SvfCoefs{1.0, 0.0, 0.0}));
  SvfState st;
  for (double x : {0.7, -0.2, 1.0}) {
    const SvfNodes n = st.tick(a, x);
    // a[1] and a[2] of 0 keep the second and third nodes at 0, so low pass outputs 0 and high pass
    // the input itself.
    EXPECT_EQ(LowPass::output(n, 2.0), 0.0);
    EXPECT_EQ(HighPass::output(n, 2.0), x);
  }
}

TEST(SvfModes, CombineTheNodes) {
  const SvfNodes n{1.0, 0.25, 0.125};
  const double k = 0.5;
  // With nodes 1, 0.25, 0.125 and k 0.5: low takes the third node, band the second, high 1 - 0.125
  // - 0.125 = 0.75, notch 1 - 0.125 = 0.875, peak 1 - 0.125 - 0.25 = 0.625, all-pass 1 - 0.25 =
  // 0.75.
  EXPECT_EQ(LowPass::output(n, k), 0.125);
  EXPECT_EQ(HighPass::output(n, k), 0.75);
  EXPECT_EQ(MagicPeak::output(n, k), -0.375);
  EXPECT_EQ(BandPass::output(n, k), 0.25);
  EXPECT_EQ(Notch::output(n, k), 0.875);
  EXPECT_EQ(Peak::output(n, k), 0.625);
  EXPECT_EQ(AllPass::output(n, k), 0.75);
}

// Peak level of a sine after the transient, through one stage.
template <SvfMode M>
double gain_at(double freq, double cutoff) {
  const double rate = 44100.0;
  const SvfSpec s = spec_at(rate, cutoff, 0.0);  // k 2: no resonance
  SvfCoef cache;
  SvfState st;
  double peak = 0.0;
  for (int i = 0; i < 44100; ++i) {
    const double x = std::sin(2.0 * kSvfPi * freq * i / rate);
    const CookedSvfSpec c = s.cook();
    const double y = M::output(st.tick(cache.update(c.g_prime, c.k), x), c.k);
    // The first half second is skipped so the start-up transient from rest does not count.
    if (i > 22050) peak = std::max(peak, std::fabs(y));
  }
  return peak;
}

TEST(SvfModes, ResponsesAroundTheCutoff) {
  // k 2 is two coincident poles: -6 dB at the cutoff.
  EXPECT_NEAR(gain_at<LowPass>(1000.0, 1000.0), 0.5, 0.01);
  EXPECT_NEAR(gain_at<LowPass>(50.0, 1000.0), 1.0, 0.01);
  // 8 kHz is three octaves up; two poles fall about 12 dB per octave, some 36 dB or 0.016.
  EXPECT_LT(gain_at<LowPass>(8000.0, 1000.0), 0.02);
  EXPECT_LT(gain_at<HighPass>(50.0, 1000.0), 0.01);
  EXPECT_NEAR(gain_at<HighPass>(16000.0, 1000.0), 1.0, 0.01);
  EXPECT_NEAR(gain_at<AllPass>(3000.0, 1000.0), 1.0, 1e-6);
}

}  // namespace
