/*
 * Tests the voice oscillator: Osc::tick mixes the shapes set in OscSpec at the current phase,
 * scaled by cycle_gain, then advances the phase by an increment built from the given base pitch,
 * the spec's semitone offset, envelope and LFO amounts, octave and a random pitch deviation. With
 * link on, only the deviation and the octave change that base pitch. randomise draws the
 * deviations and the start phase that reset returns to, and sub_osc_tick drives a bare Phasor as a
 * half-rate pulse. The backward tests require negative increments to replay the forward cycle
 * sample for sample.
 */
#include "voice/osc.hpp"

#include <gtest/gtest.h>

#include "quorlin_dsp/wave/cycle_curve.hpp"

namespace tovek {
namespace {

TEST(CycleGain, KeyPhasesAndTheCurveItFolds) {
  struct Case {
    double phase, gain;
  };
  const Case cases[] = {
      {0.0, 0.0}, {5e-7, 0.5}, {1e-6, 0.98999999499999}, {0.5, 0.98749999499999}, {0.999998, 0.985},
  };
  // The gain rises from 0 at phase 0 through 0.5 at 5e-7 to about 0.99 at 1e-6, then eases to
  // 0.985 by the end of the cycle.
  for (const Case& c : cases) EXPECT_NEAR(cycle_gain(c.phase), c.gain, 1e-15) << c.phase;

  const quorlin_dsp::CycleCurve curve{1e-6, 1e-6, 0.99, 0.985};
  for (double x : {0.0, 3e-7, 1e-6, 2e-6, 0.1, 0.25, 0.5, 0.75, 0.999998, 0.9999999}) {
    EXPECT_EQ(cycle_gain(x), curve.value(x)) << x;
  }
}

ModValues held(double env0, double env1, double sus0, double sus1) {
  ModValues m;
  m.env[0] = env0;
  m.env[1] = env1;
  m.sustain[0] = sus0;
  m.sustain[1] = sus1;
  return m;
}

TEST(Osc, NoShapeIsSilentButAdvances) {
  OscSpec spec;
  Osc osc;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(osc.tick(spec, ModValues{}, 0.1), 0.0);
  EXPECT_DOUBLE_EQ(osc.current_phase(), 0.3);
}

TEST(Osc, DefaultPulseWidth) {
  OscSpec spec;
  Osc osc;
  osc.width_dev = 0.01;
  // The default spec with width_dev 0.01 gives a width of 0.509.
  EXPECT_NEAR(osc.pulse_width(spec, 1.0, 0.0), 0.509, 1e-15);
  // Seen in the waveform: the pulse falls between phases 0.5085 and 0.5095.
  spec.shapes.set(1, true);
  osc.phase.set(0.5085);
  // An increment of 1e-9 leaves the phase almost where it was set, so each tick samples that
  // phase.
  EXPECT_GT(osc.tick(spec, ModValues{}, 1e-9), 0.0);
  osc.phase.set(0.5095);
  EXPECT_LT(osc.tick(spec, ModValues{}, 1e-9), 0.0);
}

TEST(Osc, EnvelopePitchOffsetIsMeasuredFromTheSustainLevels) {
  struct Case {
    double a00, a01;
    ModValues m;
    double offset;
  };
  // The offset sums amount * (env - sustain) over the envelopes: case three is 1 * (0 - 0.5) + 0.5
  // * (1 - 0.25) = -0.125.
  const Case cases[] = {
      {1.0, 0.0, held(1.0, 0.0, 0.5, 0.0), 0.5},
      {1.0, 0.5, held(0.5, 0.25, 0.5, 0.25), 0.0},    // both at their sustain levels
      {1.0, 0.5, held(0.0, 1.0, 0.5, 0.25), -0.125},  // -0.5 + 0.375
  };
  for (const Case& c : cases) {
    OscSpec spec;
    spec.env_amt.amounts[0][0] = c.a00;
    spec.env_amt.amounts[0][1] = c.a01;
    Osc osc;
    osc.tick(spec, c.m, 0.01);
    EXPECT_EQ(osc.pitch.last_env_amt, c.offset);
  }
}

TEST(Osc, PitchOffsetsAndOctave) {
  struct Case {
    double semis;
    std::int8_t octave;
    double lfo0, lfo_amt;
    double dt;  // from base pitch 0.01 with no deviation
  };
  // Octave +1 cancels -12 semitones; an LFO amount of 1 at full LFO adds one semitone, a factor of
  // 2^(1/12).
  const Case cases[] = {
      {0.0, 0, 0.0, 0.0, 0.01},
      {12.0, 0, 0.0, 0.0, 0.02},
      {-12.0, 1, 0.0, 0.0, 0.01},
      {0.0, -1, 0.0, 0.0, 0.005},
      {0.0, 0, 1.0, 1.0, 0.01 * std::exp2(0.08333333333333333)},  // an LFO amount is semitones
  };
  for (const Case& c : cases) {
    OscSpec spec;
    spec.pitch = c.semis;
    spec.octave = OctaveSpec::from_i8(c.octave);
    spec.lfo_amt.amounts[0][0] = c.lfo_amt;
    ModValues m;
    m.lfo[0] = c.lfo0;
    Osc osc;
    osc.tick(spec, m, 0.01);
    // From phase 0, one tick leaves the phase equal to the increment used.
    EXPECT_EQ(osc.current_phase(), c.dt) << c.semis << " " << int{c.octave};
  }
}

TEST(Osc, LinkedTakesItsPitchUnchanged) {
  OscSpec spec;
  spec.link = true;
  spec.pitch = 12.0;
  spec.env_amt.amounts[0][0] = 1.0;
  spec.lfo_amt.amounts[0][1] = 1.0;
  spec.octave = OctaveSpec::from_i8(1);
  ModValues m = held(1.0, 0.0, 0.0, 0.0);
  m.lfo[1] = 0.5;
  Osc osc;
  osc.pitch_dev = 1e-6;
  osc.tick(spec, m, 0.01);
  // With link on, pitch 12 and the modulation amounts are ignored; only the deviation, then octave
  // +1, apply.
  EXPECT_EQ(osc.current_phase(), (0.01 + 1e-6) * 2.0);
  EXPECT_EQ(osc.last_pitch(), 0.0) << "the cache is not touched";
}

TEST(Osc, RandomiseAndReset) {
  quorlin_dsp::Rng rng;
  for (int i = 0; i < 50; ++i) {
    Osc osc;
    // Over 50 draws, each value stays in its half-open range, and the phase starts at start_phase,
    // the point reset returns to.
    osc.randomise(rng);
    EXPECT_GE(osc.pitch_dev, -5e-6);
    EXPECT_LT(osc.pitch_dev, 5e-6);
    EXPECT_GE(osc.width_dev, 0.01);
    EXPECT_LT(osc.width_dev, 0.025);
    EXPECT_GE(osc.start_phase, 0.0);
    EXPECT_LT(osc.start_phase, 0.01);
    EXPECT_EQ(osc.current_phase(), osc.start_phase);
    osc.phase.set(0.7);
    osc.reset();
    EXPECT_EQ(osc.current_phase(), osc.start_phase);
  }
}

// Phases k/128 and increments of 1/64 are exact, so an oscillator running backwards visits
// the very phases of one running forwards, in reverse order; across the wrap its phase is
// negative. Its samples must be the forward samples read backwards: the same waveform, gain
// and band-limiting correction at each phase.
TEST(Osc, BackwardsPhaseGivesTheForwardCycleReversed) {
  constexpr int N = 64;  // samples per cycle
  constexpr double dt = 1.0 / N;
  // Masks 1, 2 and 4 hold a single shape each, while 7 and 15 mix several.
  for (int shapes : {1, 2, 4, 7, 15}) {
    OscSpec spec;
    spec.shapes = quorlin_dsp::WaveSet{static_cast<std::uint8_t>(shapes)};
    Osc forward;
    forward.phase.set(0.5 / N);
    double f[N];
    for (double& y : f) y = forward.tick(spec, ModValues{}, dt);
    Osc backward;
    // Half a step below 1, the backward oscillator meets the forward phases in reverse order.
    backward.phase.set(1.0 - 0.5 / N);
    for (int j = 0; j < 3 * N; ++j) {
      ASSERT_EQ(backward.tick(spec, ModValues{}, -dt), f[(N - 1) - j % N]) << shapes << " sample " << j;
    }
    EXPECT_LT(backward.current_phase(), 0.0) << "the phase itself runs through (-1, 0]";
  }

  quorlin_dsp::Phasor forward;
  forward.set(0.5 / N);
  double f[N];
  // sub_osc_tick moves its phase by half the increment it is given, so 2 * dt covers the same
  // phases per sample.
  for (double& y : f) y = sub_osc_tick(forward, 2.0 * dt);
  quorlin_dsp::Phasor backward;
  backward.set(1.0 - 0.5 / N);
  for (int j = 0; j < 3 * N; ++j) ASSERT_EQ(sub_osc_tick(backward, -2.0 * dt), f[(N - 1) - j % N]) << j;
}

TEST(Osc, BackwardsPhaseReadsOneCycleUpAndCorrectsForTheIncrementsSize) {
  OscSpec spec;
  spec.shapes = quorlin_dsp::WaveSet{4};  // saw
  struct Case {
    double phase, dt;
  };
  // Near the jump, where the correction acts, and mid-cycle.
  const Case cases[] = {{-0.001, -0.01}, {-0.995, -0.01}, {-0.5, -0.01}, {-0.25, 0.01}, {-0.001, -1e-7}};
  for (const Case& c : cases) {
    Osc back;
    back.phase.set(c.phase);
    Osc up;
    up.phase.set(c.phase + 1.0);
    EXPECT_EQ(back.tick(spec, ModValues{}, c.dt), up.tick(spec, ModValues{}, -c.dt)) << c.phase << " " << c.dt;
  }
}

TEST(SubOsc, HalfThePitchAsAPulse) {
  quorlin_dsp::Phasor phase;
  phase.set(0.25);
  // Phase 0.25 is in the first half and gives +1 times the gain, 0.75 gives -1, and the phase
  // moves by half of 0.02.
  EXPECT_EQ(sub_osc_tick(phase, 0.02), 1.0 * cycle_gain(0.25));
  EXPECT_EQ(phase.current, 0.26);
  phase.set(0.75);
  EXPECT_EQ(sub_osc_tick(phase, 0.02), -1.0 * cycle_gain(0.75));
  sub_osc_reset(phase);
  EXPECT_EQ(phase.current, 0.0);
}

}  // namespace
}  // namespace tovek
