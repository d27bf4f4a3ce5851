/*
 * Tests the per-voice modulation sources: two envelopes, two LFOs each with a delay-then-ramp
 * fade, and the note's keyboard and velocity values. note_on maps note and velocity to kbd and vel
 * and restarts envelopes and fades as from_silence and the retrigger switches say; tick returns a
 * ModValues snapshot of every source; release, latch and reset move envelopes and fades between
 * stages. ModulatorsSpec holds the shared settings, passes a clock down to envelopes and LFOs
 * through update_clock, and its index accessors stop above 1.
 */
#include "voice/modulators.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::Clock;
using quorlin_dsp::DaEnvStage;
using quorlin_dsp::WaveShape;

TEST(Modulators, KeyboardAndVelocityValues) {
  struct Case {
    std::uint8_t note, velocity;
    double kbd, vel;
  };
  // kbd is (note + 31) / 79 and vel is (velocity + 1) / 64: note 48 and velocity 63 give 1, note 0
  // gives 31/79, velocity 0 gives 1/64, and 127 gives 2 for both.
  const Case cases[] = {
      {48, 63, 1.0, 1.0},
      {0, 0, 0.3924050632911392, 0.015625},
      {127, 127, 2.0, 2.0},
  };
  for (const Case& c : cases) {
    Modulators mods;
    mods.note_on(ModulatorsSpec{}, c.note, c.velocity, true);
    EXPECT_EQ(mods.kbd, c.kbd) << int{c.note};
    EXPECT_EQ(mods.vel, c.vel) << int{c.velocity};
  }
}

// Envelopes releasing at 0.3, fades holding 0.7, and the values of an earlier note.
Modulators sounding_voice() {
  Modulators mods;
  for (auto& e : mods.env) e = quorlin_dsp::ExpAdsr{AdsrStage::R, 0.3};
  for (auto& l : mods.lfo) {
    l.fade = quorlin_dsp::DaEnv{DaEnvStage::S, 0.7};
    l.phase.set(0.25);
  }
  mods.kbd = 0.5;
  mods.vel = 0.5;
  return mods;
}

TEST(Modulators, NoteOnRestartsWhatTheSwitchesSay) {
  struct Case {
    const char* name;
    bool from_silence;
    bool env_retrigger[2];
    bool lfo_retrigger[2];
    bool env_restarts[2];
    bool fade_restarts[2];
  };
  // From silence everything restarts whatever the switches say; legato restarts only the envelopes
  // and fades whose retrigger switch is on.
  const Case cases[] = {
      {"from silence, switches off", true, {false, false}, {false, false}, {true, true}, {true, true}},
      {"from silence, switches on", true, {true, true}, {true, true}, {true, true}, {true, true}},
      {"legato, switches off", false, {false, false}, {false, false}, {false, false}, {false, false}},
      {"legato, env0 on", false, {true, false}, {false, false}, {true, false}, {false, false}},
      {"legato, env1 on", false, {false, true}, {false, false}, {false, true}, {false, false}},
      {"legato, lfo0 on", false, {false, false}, {true, false}, {false, false}, {true, false}},
      {"legato, lfo1 on", false, {false, false}, {false, true}, {false, false}, {false, true}},
      {"legato, switches on", false, {true, true}, {true, true}, {true, true}, {true, true}},
  };
  for (const Case& c : cases) {
    ModulatorsSpec spec;
    for (int i = 0; i < 2; ++i) {
      spec.env_retrigger[i] = c.env_retrigger[i];
      spec.lfo[i].retrigger = c.lfo_retrigger[i];
    }
    Modulators mods = sounding_voice();
    // Note 100 and velocity 126 give kbd 131/79 and vel 127/64 when they are taken.
    mods.note_on(spec, 100, 126, c.from_silence);
    for (int i = 0; i < 2; ++i) {
      // A trigger restarts the attack from the value reached; from silence envelope 1 starts
      // from 0, since it stops wherever it was when the voice fell silent.
      EXPECT_EQ(mods.env[i].stage, c.env_restarts[i] ? AdsrStage::A : AdsrStage::R) << c.name << " env" << i;
      EXPECT_EQ(mods.env[i].next_val, c.from_silence && i == 1 ? 0.0 : 0.3) << c.name << " env" << i;
      EXPECT_EQ(mods.lfo[i].fade.stage, c.fade_restarts[i] ? DaEnvStage::D : DaEnvStage::S) << c.name << " lfo" << i;
      EXPECT_EQ(mods.lfo[i].fade.val, c.fade_restarts[i] ? 0.0 : 0.7) << c.name;
      EXPECT_EQ(mods.lfo[i].phase.current, 0.25) << c.name << ": a note-on never moves an LFO phase";
    }
    // The note's values go with the trigger of envelope 0.
    EXPECT_EQ(mods.kbd, c.env_restarts[0] ? 131.0 / 79.0 : 0.5) << c.name;
    EXPECT_EQ(mods.vel, c.env_restarts[0] ? 127.0 * 0.015625 : 0.5) << c.name;
  }
}

TEST(Modulators, FinishedAmplitudeEnvelopeStopsTheOtherSources) {
  ModulatorsSpec spec;
  // Sustain levels 0.25 and 0.75, and a free-running LFO 0 at 1 Hz with shape 0 on, so that only
  // the finished envelope can explain the zeros below.
  spec.env[0].set(AdsrStage::S, 0.25);
  spec.env[1].set(AdsrStage::S, 0.75);
  spec.lfo[0].free = true;
  spec.lfo[0].set_rate(1.0);
  spec.lfo[0].shapes.set(0, true);
  Modulators mods = sounding_voice();
  mods.env[0].next_val = 0.001;  // a release of time 0 steps below zero at once

  // Envelope 0 finishes in this tick: the snapshot still carries its last value and sustain level,
  // every other field is 0, and envelope 1 and LFO 0 do not advance.
  const ModValues m = mods.tick(spec);
  EXPECT_TRUE(mods.is_finished());
  EXPECT_EQ(m.env[0], 0.001);
  EXPECT_EQ(m.sustain[0], 0.25);
  for (double v : {m.env[1], m.lfo[0], m.lfo[1], m.sustain[1], m.kbd, m.vel}) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(mods.env[1].next_val, 0.3);
  EXPECT_EQ(mods.lfo[0].phase.current, 0.25);
}

TEST(Modulators, TickReportsSourcesInOrder) {
  ModulatorsSpec spec;
  spec.env[1].set(AdsrStage::S, 0.75);
  Modulators mods;
  mods.note_on(spec, 48, 63, true);
  mods.tick(spec);
  const ModValues m = mods.tick(spec);  // both envelopes now hold their sustain level
  EXPECT_EQ(m.env[0], 1.0);
  EXPECT_EQ(m.env[1], 0.75);
  EXPECT_EQ(m.sustain[0], 1.0);
  EXPECT_EQ(m.sustain[1], 0.75);
  // Note 48 and velocity 63 give 1, the neutral value for the filter's keyboard and velocity
  // factors.
  EXPECT_EQ(m.kbd, 1.0);
  EXPECT_EQ(m.vel, 1.0);
}

TEST(Modulators, ReleaseLatchAndReset) {
  Modulators mods;
  mods.env[0].next_val = 0.6;
  mods.env[1].next_val = 0.4;
  mods.lfo[0].fade = quorlin_dsp::DaEnv{DaEnvStage::D, 0.1};
  mods.lfo[1].fade = quorlin_dsp::DaEnv{DaEnvStage::A, 0.5};
  // release sends both envelopes to R and latches each fade in S.
  mods.release();
  EXPECT_EQ(mods.env[0].stage, AdsrStage::R);
  EXPECT_EQ(mods.env[1].stage, AdsrStage::R);
  // Each fade holds the strength it outputs: nothing yet during the delay.
  EXPECT_EQ(mods.lfo[0].fade.stage, DaEnvStage::S);
  EXPECT_EQ(mods.lfo[0].fade.val, 0.0);
  EXPECT_EQ(mods.lfo[1].fade.val, 0.5);

  // latch holds envelope 0 in S at the 0.6 it had reached.
  mods.latch();
  EXPECT_EQ(mods.env[0].stage, AdsrStage::S);
  EXPECT_EQ(mods.env[0].next_val, 0.6);

  mods.kbd = mods.vel = 1.0;
  mods.lfo[1].phase.set(0.5);
  // reset restarts envelope 0 from 0 in A, restarts both fades in D at 0, and zeroes the LFO
  // phases, kbd and vel.
  mods.reset();
  EXPECT_EQ(mods.env[0].stage, AdsrStage::A);
  EXPECT_EQ(mods.env[0].next_val, 0.0);
  EXPECT_EQ(mods.env[1].stage, AdsrStage::R) << "envelope 1 keeps its release";
  EXPECT_EQ(mods.env[1].next_val, 0.4);
  for (const Lfo& l : mods.lfo) {
    EXPECT_EQ(l.fade.stage, DaEnvStage::D);
    EXPECT_EQ(l.fade.val, 0.0);
    EXPECT_EQ(l.phase.current, 0.0);
  }
  EXPECT_EQ(mods.kbd, 0.0);
  EXPECT_EQ(mods.vel, 0.0);
}

TEST(Lfo, RateZeroOutputsNothingAndHoldsThePhase) {
  for (bool free : {true, false}) {
    LfoSpec spec;
    spec.free = free;
    spec.shapes.set(0, true);
    spec.fade.set_time(0.0);
    Lfo lfo;
    lfo.phase.set(0.3);
    // Rate 0 gives silence whether the LFO runs free or not.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lfo.tick(spec), 0.0) << "free " << free << " tick " << i;
    EXPECT_EQ(lfo.phase.current, 0.3);
  }
}

TEST(Lfo, FreeRunsThePlainWaveWithoutFade) {
  LfoSpec spec;
  spec.free = true;
  spec.shapes.set(0, true);
  // At a 100 Hz clock a 1 Hz rate steps 1/100 of a cycle per tick.
  spec.update_clock(Clock(100.0));
  spec.set_rate(1.0);
  EXPECT_EQ(spec.step, 0.01);
  Lfo lfo;
  // The output is read before the phase moves: shape 0 is -1 at phase 0 and rises 0.04 for each
  // 0.01 step.
  EXPECT_EQ(lfo.tick(spec), -1.0);
  EXPECT_DOUBLE_EQ(lfo.tick(spec), -0.96);
  EXPECT_DOUBLE_EQ(lfo.tick(spec), -0.92);
  EXPECT_EQ(lfo.fade.stage, DaEnvStage::D) << "the fade is not advanced";
}

TEST(Lfo, DelayedFadeHoldsThePhaseThenRampsIn) {
  LfoSpec spec;
  spec.shapes.set(0, true);
  spec.update_clock(Clock(1000.0));
  spec.set_rate(10.0);
  spec.fade.set_time(1.0);  // 0.66 s delay, 0.34 s ramp
  Lfo lfo;
  lfo.phase.set(0.1);
  lfo.fade.reset();
  // At a 1 kHz clock the 0.66 s delay is 660 ticks; through all of these ticks the output is 0 and
  // the phase stays at 0.1.
  for (int i = 0; i < 662; ++i) ASSERT_EQ(lfo.tick(spec), 0.0) << i;
  EXPECT_EQ(lfo.phase.current, 0.1);
  // The ramp's first non-zero value scales the wave at the phase where it stopped.
  const double g = lfo.fade.val;
  EXPECT_GT(g, 0.0);
  // The first ramped output is the fade value times the triangle at the phase held during the
  // delay.
  EXPECT_EQ(lfo.tick(spec), g * quorlin_dsp::naive_tri(0.1));
  EXPECT_NE(lfo.phase.current, 0.1);
  // 400 more ticks outlast the 340-tick ramp, leaving the fade in S.
  for (int i = 0; i < 400; ++i) lfo.tick(spec);
  EXPECT_EQ(lfo.fade.stage, DaEnvStage::S);
}

TEST(ModulatorsSpec, UpdateClockKeepsTheLfoStepInStep) {
  ModulatorsSpec spec;
  // With no clock the tick is 0, so the step is 0 until update_clock multiplies the stored rate by
  // the tick.
  spec.lfo[1].set_rate(5.0);
  EXPECT_EQ(spec.lfo[1].step, 0.0) << "no clock yet";
  spec.update_clock(Clock(44100.0));
  EXPECT_EQ(spec.lfo[1].step, Clock(44100.0).tick * 5.0);
  EXPECT_EQ(spec.lfo[1].fade.tick, Clock(44100.0).tick);
  // update_clock also hands the sample rate to both envelope specs and the tick to each fade.
  EXPECT_EQ(spec.env[0].sample_rate, 44100.0);
  EXPECT_EQ(spec.env[1].sample_rate, 44100.0);
}

TEST(ModulatorsSpec, IndexesStopAboveOne) {
  ModulatorsSpec spec;
  const std::string msg = "index out of bounds: the len is 2 but the index is 2";
  // Every accessor checks its index against 2 and stops with the same message.
  EXPECT_EQ(quorlin_dsp::testing::fatal_message([&] { spec.env_at(2); }), msg);
  EXPECT_EQ(quorlin_dsp::testing::fatal_message([&] { spec.lfo_at(2); }), msg);
  EXPECT_EQ(quorlin_dsp::testing::fatal_message([&] { spec.set_env_retrigger(2, true); }), msg);
  EXPECT_EQ(quorlin_dsp::testing::fatal_message([&] { spec.env_retrigger_at(2); }), msg);
  // In range, the accessors return references to the stored members.
  EXPECT_EQ(&spec.lfo_at(1), &spec.lfo[1]);
  EXPECT_EQ(&spec.env_at(0), &spec.env[0]);
}

}  // namespace
}  // namespace tovek
