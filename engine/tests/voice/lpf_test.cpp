/*
 * Tests the low-pass voice filter: Lpf::tick takes an LpfSpec, a ModValues snapshot and one input
 * sample, scales the base cutoff by keyboard, velocity, envelope and LFO factors, turns it into an
 * angle through pi_tick, bounds that angle with clamp_filter_angle and caches g_prime, g, k and
 * coef in lpf.coef. Each stage keeps two history values, and these must stay bounded when the
 * cutoff sits at or past the top of the band. randomise and reset clear the histories without
 * touching the coefficient cache.
 */
#include "voice/lpf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tovek {
namespace {

using quorlin_dsp::Clock;

// Builds a spec with the given cutoff in Hz and q, which defaults to 0, then applies a 44.1 kHz
// clock.
LpfSpec spec_at(double cutoff, double q = 0.0) {
  LpfSpec spec;
  spec.svf.set_cutoff(cutoff);
  spec.svf.set_q(q);
  spec.update_clock(Clock(44100.0));
  return spec;
}

TEST(ClampFilterAngle, KeepsInRangeBitsAndBoundsTheRest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in, out;
  };
  // Angles within [0, 1.413716694115407] pass unchanged; anything above, including the next double
  // past the top and +inf, becomes the top; negatives, -inf and NaN become 0.
  const Case cases[] = {
      {0.0, 0.0},
      {0.07123792865282977, 0.07123792865282977},
      {1.413716694115407, 1.413716694115407},
      {std::nextafter(1.413716694115407, 2.0), 1.413716694115407},
      {1.5707963267948966, 1.413716694115407},
      {3.0, 1.413716694115407},
      {inf, 1.413716694115407},
      {-1e-300, 0.0},
      {-inf, 0.0},
      {nan, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(clamp_filter_angle(c.in), c.out) << c.in;
  // The top angle is 0.45 pi, about 1.4137 radians.
  EXPECT_NEAR(MAX_FILTER_ANGLE, 0.45 * 3.141592653589793, 1e-15);
}

// Held at the top of the band, fed a tone at half the sample rate (what an oscillator far
// above it aliases to), the filter's memory must settle rather than grow, so that a cutoff
// falling afterwards does not play it.
TEST(Lpf, MemoryAtTheTopOfTheBandStaysBounded) {
  // Cutoffs at and beyond the 22050 Hz half-rate, each with and without resonance.
  for (double cutoff : {20000.0, 22050.0, 30000.0, 1e6}) {
    for (double q : {0.0, 1.0}) {
      const LpfSpec spec = spec_at(cutoff, q);
      Lpf lpf;
      double memory = 0.0;
      for (int i = 0; i < 44100; ++i) {
        // Alternating +1 and -1 is a tone at exactly half the sample rate.
        lpf.tick(spec, ModValues{}, i % 2 == 0 ? 1.0 : -1.0);
        for (const auto& stage : lpf.stages) {
          // Tracks the largest magnitude held in either history slot of either stage over one
          // second.
          memory = std::max({memory, std::abs(stage.hist[0]), std::abs(stage.hist[1])});
        }
      }
      EXPECT_LT(memory, 20.0) << cutoff << " q " << q;
      // The cutoff falls to nothing: the filter holds, and plays, its memory.
      LpfSpec closed = spec;
      closed.svf.set_cutoff(0.0);
      EXPECT_LT(std::abs(lpf.tick(closed, ModValues{}, 0.0)), 20.0) << cutoff << " q " << q;
    }
  }
}

TEST(Lpf, UnmodulatedCutoffIsBasePlusDeviation) {
  const LpfSpec spec = spec_at(1000.0, 0.5);
  Lpf lpf;
  lpf.cutoff_dev = 0.003;
  ModValues m;
  m.env[0] = 0.3;  // ignored: every amount is 0
  m.lfo[1] = -0.7;
  m.kbd = 2.0;
  m.vel = 0.5;
  lpf.tick(spec, m, 1.0);
  // With every amount 0, the cutoff is 1000 Hz plus cutoff_dev, 1000.003 Hz; pi_tick is pi / 44100
  // here, and the comparison is exact, so tick must form this very product.
  EXPECT_EQ(lpf.coef.g_prime, (1000.0 + 0.003) * spec.svf.pi_tick);
  // q 0.5 gives k 1.075; resonance 1 gives about 0.15 in the parameter tests.
  EXPECT_EQ(lpf.coef.k, 1.075);
  EXPECT_EQ(lpf.coef.g, std::tan(lpf.coef.g_prime));
}

TEST(Lpf, KeyboardAndVelocityFactors) {
  struct Case {
    double kbd_amt, kbd, vel_amt, vel, factor;
  };
  // Each source scales the cutoff by 1 + amt * (value - 1) and the two multiply: amount 0.5 with
  // values 2.0 gives 1.5 * 1.5 = 2.25.
  const Case cases[] = {
      {1.0, 1.0, 0.0, 0.0, 1.0},  // note 48
      {1.0, 2.0, 0.0, 0.0, 2.0},  // note 127
      {1.0, 31.0 / 79.0, 0.0, 0.0, 31.0 / 79.0},
      {0.0, 0.0, 1.0, 0.015625, 0.015625},  // velocity 0
      {0.0, 0.0, 1.0, 2.0, 2.0},            // velocity 127
      {0.5, 2.0, 0.5, 2.0, 2.25},
  };
  for (const Case& c : cases) {
    LpfSpec spec = spec_at(1000.0);
    spec.kbd_amt = c.kbd_amt;
    spec.vel_amt = c.vel_amt;
    ModValues m;
    m.kbd = c.kbd;
    m.vel = c.vel;
    Lpf lpf;
    lpf.tick(spec, m, 0.0);
    EXPECT_DOUBLE_EQ(lpf.coef.g_prime, 1000.0 * c.factor * spec.svf.pi_tick) << c.kbd << " " << c.vel;
  }
}

TEST(Lpf, EnvelopeAndLfoModulation) {
  struct Case {
    double env_amt[2], lfo_amt[2];
    bool invert;
    double env[2], lfo[2];
    double factor;
  };
  // Traced through these cases: each envelope gives 1 + amt * (env - 1) and these multiply (0.5 *
  // 0.5 = 0.25 in case two); the LFOs add amt * lfo to 1 (1 + 0.5 - 0.25 = 1.25); inversion takes
  // 1 minus the envelope product (1 - 0.25 = 0.75).
  const Case cases[] = {
      {{1.0, 0.0}, {0.0, 0.0}, false, {0.25, 0.9}, {0.0, 0.0}, 0.25},
      {{0.5, 1.0}, {0.0, 0.0}, false, {0.0, 0.5}, {0.0, 0.0}, 0.25},
      {{0.0, 0.0}, {1.0, 0.5}, false, {0.0, 0.0}, {0.5, -0.5}, 1.25},
      {{1.0, 0.0}, {0.0, 0.0}, true, {0.25, 0.0}, {0.0, 0.0}, 0.75},  // the whole product inverted
  };
  for (const Case& c : cases) {
    LpfSpec spec = spec_at(1000.0);
    spec.env_invert = c.invert;
    ModValues m;
    for (int i = 0; i < 2; ++i) {
      spec.env_amt.set_amount(i, c.env_amt[i]);
      spec.lfo_amt.set_amount(i, c.lfo_amt[i]);
      m.env[i] = c.env[i];
      m.lfo[i] = c.lfo[i];
    }
    Lpf lpf;
    lpf.tick(spec, m, 0.0);
    EXPECT_EQ(lpf.coef.g_prime, 1000.0 * c.factor * spec.svf.pi_tick) << c.factor;
  }
}

TEST(Lpf, InvertedWithoutEnvelopeAmountsIsClosed) {
  LpfSpec spec = spec_at(1000.0);
  spec.env_invert = true;
  Lpf lpf;
  // Inverted with no envelope amount, the product is 1 and the factor 1 - 1 = 0, so the cutoff is
  // 0 and every output is 0.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lpf.tick(spec, ModValues{}, 1.0), 0.0);
  EXPECT_EQ(lpf.coef.coef[0], 1.0);
  EXPECT_EQ(lpf.coef.coef[1], 0.0);
  EXPECT_EQ(lpf.coef.coef[2], 0.0);
}

TEST(Lpf, PassesLowAndStopsHigh) {
  const LpfSpec spec = spec_at(1000.0);
  auto peak = [&](double freq) {
    Lpf lpf;
    double p = 0.0;
    for (int i = 0; i < 44100; ++i) {
      // A sine at freq Hz; only samples after the first half-second count, which leaves out the
      // start-up transient.
      const double y = lpf.tick(spec, ModValues{}, std::sin(2.0 * 3.141592653589793 * freq * i / 44100.0));
      if (i > 22050) p = std::max(p, std::abs(y));
    }
    return p;
  };
  EXPECT_NEAR(peak(100.0), 0.98, 0.005);  // q 0: two real poles per stage at the cutoff
  EXPECT_LT(peak(8000.0), 0.001);         // four poles: about -72 dB three octaves up
}

// A modulated cutoff beyond half the sample rate, or below 0, is held at the nearest end of
// the filter's range instead of turning the tangent negative.
TEST(Lpf, OutOfRangeCutoffsStayFiniteAndBounded) {
  for (double cutoff : {22050.0, 24000.0, 44100.0, 60000.0, -500.0}) {
    const LpfSpec spec = spec_at(cutoff, 1.0);
    Lpf lpf;
    double biggest = 0.0;
    for (int i = 0; i < 3 * 44100; ++i) {
      // A square wave flipping every 50 samples, 441 Hz, with harmonics reaching up to half the
      // sample rate.
      const double x = (i / 50) % 2 == 0 ? 1.0 : -1.0;
      const double y = lpf.tick(spec, ModValues{}, x);
      ASSERT_TRUE(std::isfinite(y)) << cutoff << " at " << i;
      biggest = std::max(biggest, std::abs(y));
    }
    EXPECT_LE(biggest, 4.0) << cutoff;
    // Whether the cutoff lies past half the rate or below 0, the cached angle ends inside [0,
    // MAX_FILTER_ANGLE].
    EXPECT_GE(lpf.coef.g_prime, 0.0);
    EXPECT_LE(lpf.coef.g_prime, MAX_FILTER_ANGLE);
  }
}

TEST(Lpf, RandomiseAndReset) {
  quorlin_dsp::Rng rng;
  quorlin_dsp::Rng copy = rng;
  Lpf lpf;
  lpf.stages[0].hist[0] = 1.0;
  lpf.stages[1].hist[1] = 2.0;
  lpf.coef.g_prime = 0.5;
  lpf.randomise(rng);
  // A copied Rng replays the single draw, scaled by 0.01 and shifted down by 0.005 to give a
  // deviation centred on 0.
  EXPECT_EQ(lpf.cutoff_dev, copy.next_f64() * 0.01 - 0.005);
  EXPECT_EQ(rng.state, copy.state) << "one draw";
  // randomise also clears the stage histories, as reset does.
  EXPECT_EQ(lpf.stages[0].hist[0], 0.0);
  EXPECT_EQ(lpf.stages[1].hist[1], 0.0);
  EXPECT_EQ(lpf.coef.g_prime, 0.5) << "the cache is only a cache";
  const double dev = lpf.cutoff_dev;
  lpf.stages[0].hist[1] = 3.0;
  // reset clears the histories but keeps the deviation that randomise chose.
  lpf.reset();
  EXPECT_EQ(lpf.stages[0].hist[1], 0.0);
  EXPECT_EQ(lpf.cutoff_dev, dev);
}

}  // namespace
}  // namespace tovek
