/*
 * Exercises Voice from the outside: randomise, note_on, render, release, fast_release and reset,
 * plus the free functions mix_weight and zero_crossing_gate. Most tests build a voice with
 * randomised_voice, start it with note_on and then step it one sample per render call, checking
 * oscillator phases, envelope stages, declick gain and the shared Rng's state. Rng state is
 * compared with a fresh generator advanced a known number of times, which pins down exactly how
 * many random draws a step makes. Log text is captured with CaptureLog to check which transitions
 * a call took.
 */
#include "voice/voice.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "param/param_table.hpp"
#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::Clock;
using quorlin_dsp::Rng;
using quorlin_dsp::testing::CaptureLog;
using quorlin_dsp::testing::LogRecord;

// Hz. Tests pass A4 * p.tick as note_on's pitch, and each render advances an oscillator's phase by
// last_pitch(), so that argument acts as a per-sample phase step.
constexpr double A4 = 440.0;

// Every voice setting at its parameter-table default, at 44.1 kHz.
VoiceParams table_defaults() {
  // Starts from a default VoiceParams and overwrites only the table entries marked as voice
  // parameters; all other fields keep their defaults.
  VoiceParams p;
  for (const ParamSpec& entry : PARAM_TABLE) {
    if (!entry.param.is_voice()) continue;
    p.set(entry.param.voice(), entry.range.value_from_f64(entry.range.default_value()));
  }
  // Both helpers set the clock last, after every other field; the tests then read p.tick from the
  // result.
  p.update_clock(Clock(44100.0));
  return p;
}

// Only the given sources sound, envelopes jump straight to sustain 1.0, the filter is open.
VoiceParams plain(double osc0, double osc1, double sub, double noise) {
  // mix holds four levels in a fixed order: oscillator 0, oscillator 1, sub, noise. The tests
  // below index zero_crossings and the sources in the same order.
  VoiceParams p;
  p.mix[0] = osc0;
  p.mix[1] = osc1;
  p.mix[2] = sub;
  p.mix[3] = noise;
  for (OscSpec& o : p.osc) o.shapes.set(2, true);  // saw
  p.lpf.svf.set_cutoff(5000.0);
  p.update_clock(Clock(44100.0));
  return p;
}

// Each call uses a fresh default Rng, so every voice made here starts with the same deviations,
// the ones pinned by FirstVoiceDeviationsFromAFreshGenerator.
Voice randomised_voice() {
  Rng rng;
  Voice v;
  v.randomise(rng);
  return v;
}

TEST(Voice, FirstVoiceDeviationsFromAFreshGenerator) {
  Rng rng;
  Voice v;
  // These fields are dirtied before randomise so the test can show that randomise clears them.
  v.declick = 0.5;
  v.lpf.stages[1].hist[0] = 1.0;
  v.randomise(rng);

  EXPECT_EQ(v.dev.pitch, -4.331557956617416e-06);
  const double mix[4] = {0.061461940081663974, -0.023451790886014262, -0.005673172857211334, -0.003124266877188031};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v.dev.mix[i], mix[i]) << i;
  EXPECT_EQ(v.osc[0].pitch_dev, 2.895488011673346e-07);
  EXPECT_EQ(v.osc[0].width_dev, 0.01915600390386764);
  EXPECT_EQ(v.osc[0].start_phase, 0.0016263603691340678);
  EXPECT_EQ(v.osc[1].pitch_dev, 4.5655982492850705e-06);
  EXPECT_EQ(v.osc[1].width_dev, 0.01);
  EXPECT_EQ(v.osc[1].start_phase, 0.0009699267355349828);
  EXPECT_EQ(v.lpf.cutoff_dev, 0.003062452166613068);
  // Besides drawing deviations, randomise puts each oscillator at its own start phase.
  EXPECT_EQ(v.osc[0].current_phase(), v.osc[0].start_phase);
  EXPECT_EQ(v.osc[1].current_phase(), v.osc[1].start_phase);
  EXPECT_EQ(v.lpf.stages[1].hist[0], 0.0);
  EXPECT_EQ(v.declick, 0.0);

  // A fresh generator advanced twelve times must match, so randomise makes exactly twelve draws.
  Rng twelve;
  for (int i = 0; i < 12; ++i) twelve.next_f64();
  EXPECT_EQ(rng.state, twelve.state);
}

// An inactive voice returns 0 and advances nothing: the Rng seeded with 42 is left at 42, and
// phases, sub and envelope stay where they were.
TEST(Voice, InactiveRendersNothingAndMovesNothing) {
  const VoiceParams p = plain(1.0, 1.0, 1.0, 1.0);
  Voice v = randomised_voice();
  Rng rng{42};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v.render(p, rng), 0.0);
  EXPECT_EQ(rng.state, 42u);
  EXPECT_EQ(v.osc[0].current_phase(), v.osc[0].start_phase);
  EXPECT_EQ(v.sub.current, 0.0);
  EXPECT_EQ(v.mods.env[0].next_val, 0.0);
}

TEST(Voice, NoteOnActivatesOnceAndClearsTheFilterThen) {
  const VoiceParams p = plain(1.0, 0.0, 0.0, 0.0);
  Voice v = randomised_voice();
  v.lpf.stages[0].hist[0] = 0.5;
  CaptureLog log;
  // With the fourth argument true, the voice activates, logs once and clears its filter history;
  // the second call passes false and must do neither.
  v.note_on(p, true, 69, 100, A4 * p.tick);
  EXPECT_TRUE(v.active);
  EXPECT_EQ(v.lpf.stages[0].hist[0], 0.0);
  EXPECT_EQ(log.records(),
            (std::vector<LogRecord>{{quorlin_dsp::log::Level::Info, "tovek::voice", "voice activating"}}));

  log.clear();
  v.lpf.stages[0].hist[0] = 0.5;
  v.note_on(p, false, 70, 100, A4 * p.tick);
  EXPECT_TRUE(log.records().empty());
  EXPECT_EQ(v.lpf.stages[0].hist[0], 0.5) << "a sounding voice keeps its filter memory";
}

TEST(Voice, NoteOnFrequencyCarriesThePitchDeviationAndMasterPitch) {
  struct Case {
    double master;
    double factor;
  };
  // Master pitch is in semitones: 12 doubles the step, -12 halves it, and 7 scales it by 2^(7/12),
  // since 0.0833... is 1/12. For the case of 12 the expected step is 2 * (A4 * tick + dev.pitch) +
  // osc[0].pitch_dev, so the oscillator's own deviation is added after the scaling.
  const Case cases[] = {{0.0, 1.0}, {12.0, 2.0}, {-12.0, 0.5}, {7.0, std::exp2(7.0 * 0.08333333333333333)}};
  for (const Case& c : cases) {
    VoiceParams p = plain(1.0, 0.0, 0.0, 0.0);
    p.set(VoiceParam::pitch(), ParamValue::from_f64(c.master));
    Voice v = randomised_voice();
    Rng rng;
    v.note_on(p, true, 69, 100, A4 * p.tick);
    v.render(p, rng);
    // Oscillator 0 without offsets computes exactly its input, base pitch plus its deviation.
    EXPECT_EQ(v.osc[0].last_pitch(), c.factor * (A4 * p.tick + v.dev.pitch) + v.osc[0].pitch_dev) << c.master;
  }
}

// Oscillator 0's +12 gives a factor of 2 on base plus its deviation. The linked oscillator 1 takes
// that result, adds its own deviation, and applies its octave of -1 as a factor of 0.5, so after
// one render its phase is that step plus its start phase.
TEST(Voice, LinkedOscillatorFollowsOscillatorZero) {
  VoiceParams p = plain(0.0, 1.0, 0.0, 0.0);  // oscillator 0 silent but linked to
  p.osc[0].pitch = 12.0;
  p.osc[1].pitch = -5.0;  // ignored when linked
  p.osc[1].link = true;
  p.osc[1].octave = OctaveSpec::from_i8(-1);
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 69, 100, A4 * p.tick);
  const double start1 = v.osc[1].current_phase();
  v.render(p, rng);
  const double base = A4 * p.tick + v.dev.pitch;
  EXPECT_EQ(v.osc[0].last_pitch(), (base + v.osc[0].pitch_dev) * 2.0);
  EXPECT_EQ(v.osc[1].current_phase(), (v.osc[0].last_pitch() + v.osc[1].pitch_dev) * 0.5 + start1);
}

// With every level at 0, nothing advances and no noise is drawn (the Rng stays at state 0). Only
// linking or a noise level changes that.
TEST(Voice, SilentSourcesDoNotRun) {
  VoiceParams p = plain(0.0, 0.0, 0.0, 0.0);
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 69, 100, A4 * p.tick);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(v.render(p, rng), 0.0);
  EXPECT_EQ(v.osc[0].current_phase(), v.osc[0].start_phase);
  EXPECT_EQ(v.osc[1].current_phase(), v.osc[1].start_phase);
  EXPECT_EQ(v.sub.current, 0.0);
  EXPECT_EQ(rng.state, 0u) << "no noise, no draw";

  // Linked to, oscillator 0 runs at level 0 but adds nothing.
  p.osc[1].link = true;
  EXPECT_EQ(v.render(p, rng), 0.0);
  EXPECT_NE(v.osc[0].current_phase(), v.osc[0].start_phase);

  // Noise draws exactly once per sample while its level is above 0.
  p.mix[3] = 0.5;
  for (int i = 0; i < 3; ++i) v.render(p, rng);
  // Three draws for three renders at a noise level above 0.
  Rng three;
  for (int i = 0; i < 3; ++i) three.next_f64();
  EXPECT_EQ(rng.state, three.state);
}

// The weight is level plus deviation, clamped below at 0, and is 0 whenever the level is not above
// 0. For example 0.05 + 0.03 gives 0.08, 0.05 - 0.07 gives 0, 0.1 - 0.1 gives 0, and a NaN level
// gives 0.
TEST(Voice, MixWeights) {
  struct Case {
    double level, deviation, weight;
  };
  // clang-format off
  const Case cases[] = {
      {0.0, 0.07, 0.0},   {0.0, -0.07, 0.0}, {0.05, -0.07, 0.0},
      {0.05, 0.03, 0.05 + 0.03}, {1.0, -0.1, 1.0 + -0.1}, {-0.5, 0.1, 0.0},
      {0.1, -0.1, 0.0},  {std::nan(""), 0.0, 0.0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(mix_weight(c.level, c.deviation), c.weight) << c.level << " " << c.deviation;
}

// A fall in oscillator 0's phase marks a wrap. On that sample oscillator 1 restarts from its start
// phase and takes one step; on any other sample it steps and wraps modulo 1. The final check only
// makes sure the loop saw enough wraps to matter.
TEST(Voice, HardSyncRestartsOscillatorOneOnWraps) {
  VoiceParams p = plain(1.0, 1.0, 0.0, 0.0);
  p.osc[1].pitch = 7.0;
  p.sync = true;
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 69, 100, A4 * p.tick);
  int wraps = 0;
  for (int i = 0; i < 1000; ++i) {
    const double before0 = v.osc[0].current_phase();
    const double before1 = v.osc[1].current_phase();
    v.render(p, rng);
    const double dt1 = v.osc[1].last_pitch();
    if (before0 > v.osc[0].current_phase()) {
      ++wraps;
      EXPECT_EQ(v.osc[1].current_phase(), dt1 + v.osc[1].start_phase) << i;
    } else {
      EXPECT_EQ(v.osc[1].current_phase(), std::fmod(dt1 + before1, 1.0)) << i;
    }
  }
  EXPECT_GT(wraps, 5);
}

// A note_on with false during a held note changes only the pitch target. kbd and vel keep the
// values from note 60 at velocity 100 (101 * 0.015625 is 101/64), envelope 0 stays in sustain, and
// the LFO fade is not restarted. The glide targets the new step plus the voice's pitch deviation.
TEST(Voice, LegatoNoteKeepsTheNoteValues) {
  VoiceParams p = plain(1.0, 0.0, 0.0, 0.0);
  p.set(VoiceParam::glide_time(), ParamValue::from_f64(0.1));
  p.mods.lfo[0].fade.set_time(1.0);
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 60, 100, A4 * p.tick);
  for (int i = 0; i < 100; ++i) v.render(p, rng);
  const auto lfo_fade = v.mods.lfo[0].fade;
  v.note_on(p, false, 72, 20, 2.0 * A4 * p.tick);
  EXPECT_EQ(v.mods.kbd, 91.0 / 79.0);
  EXPECT_EQ(v.mods.vel, 101.0 * 0.015625);
  EXPECT_EQ(v.mods.env[0].stage, AdsrStage::S);
  EXPECT_EQ(v.mods.lfo[0].fade.val, lfo_fade.val);
  EXPECT_EQ(v.glide.kind, quorlin_dsp::GlideState::Kind::Glide);
  EXPECT_EQ(v.glide.glide.tgt, 2.0 * A4 * p.tick + v.dev.pitch);
}

TEST(Voice, EnvelopeEndOfReleaseEndsTheVoice) {
  VoiceParams p = plain(1.0, 0.0, 0.0, 0.0);
  // A release time above 0 makes release an ordinary envelope release that is not latched. The
  // voice ends on its own within 30 to 60 renders, with last output 0 and declick 0.
  p.mods.env[0].set(AdsrStage::R, 0.001);
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 69, 100, A4 * p.tick);
  for (int i = 0; i < 100; ++i) v.render(p, rng);
  CaptureLog log;
  v.release(p);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"voice releasing"}) << "a release time above 0 is used as it is";
  EXPECT_FALSE(v.latched);
  int n = 0;
  double y = 1.0;
  while (v.active && n < 1000) {
    y = v.render(p, rng);
    ++n;
  }
  EXPECT_FALSE(v.active);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(v.declick, 0.0);
  EXPECT_GT(n, 30);
  EXPECT_LT(n, 60);
}

// Two voices in the same state, one fast-releasing: the outputs differ by the declick gain
// exactly, since nothing else differs while the noise-only source is never gated.
TEST(Voice, FastReleaseGainSequence) {
  const VoiceParams p = plain(0.0, 0.0, 0.0, 1.0);
  Voice held = randomised_voice();
  Rng rng_held{7};
  held.note_on(p, true, 69, 100, A4 * p.tick);
  for (int i = 0; i < 3; ++i) held.render(p, rng_held);
  // Copying both the voice and its Rng gives two identical noise streams, so any difference
  // between the outputs comes from the declick gain.
  Voice fading = held;
  Rng rng_fading = rng_held;

  CaptureLog log;
  fading.fast_release();
  EXPECT_EQ(log.texts(), std::vector<std::string>{"voice starting fast release"});
  EXPECT_EQ(fading.declick, 1.0);
  EXPECT_EQ(fading.mods.env[0].stage, AdsrStage::S);

  std::vector<double> gains;
  // The gain starts at 1 and drops by 0.002268 (about 1/441) per render, clamped at 0. Render 1 is
  // at 1.0, render 2 at 0.997732 and render 3 at 0.995464, and all 440 renders still sound.
  double expected = 1.0;
  for (int n = 1; n <= 440; ++n) {
    const double y = fading.render(p, rng_fading);
    const double reference = held.render(p, rng_held);
    ASSERT_NE(reference, 0.0);
    ASSERT_EQ(y, expected * reference) << "latched sample " << n;
    gains.push_back(expected);
    expected = std::max(expected + -0.002268, 0.0);
    ASSERT_TRUE(fading.active);
  }
  EXPECT_NEAR(gains[1], 0.997732, 1e-15);
  EXPECT_NEAR(gains[2], 0.995464, 1e-15);

  log.clear();
  // Ending a fast release resets envelope 0 to attack at 0 and clears declick. fast_release_on and
  // latched stay set until the next note_on with true clears them.
  EXPECT_EQ(fading.render(p, rng_fading), 0.0) << "the 441st latched render ends the voice";
  EXPECT_FALSE(fading.active);
  EXPECT_EQ(fading.declick, 0.0);
  EXPECT_EQ(fading.mods.env[0].stage, AdsrStage::A);
  EXPECT_EQ(fading.mods.env[0].next_val, 0.0);
  EXPECT_TRUE(fading.fast_release_on) << "cleared only by the next note-on";
  EXPECT_TRUE(fading.latched);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"finishing voice after latch"});

  fading.note_on(p, true, 69, 100, A4 * p.tick);
  EXPECT_FALSE(fading.fast_release_on);
  EXPECT_FALSE(fading.latched);
  EXPECT_EQ(fading.declick, 0.0);
}

// With a release time of 0, release starts a fast release itself, so both messages are logged.
// Envelope 0 stays in sustain while envelope 1 enters release.
TEST(Voice, ReleaseWithoutReleaseTimeFadesOut) {
  const VoiceParams p = plain(1.0, 0.0, 0.0, 0.0);  // release time 0
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 69, 100, A4 * p.tick);
  for (int i = 0; i < 10; ++i) v.render(p, rng);
  CaptureLog log;
  v.release(p);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"voice releasing", "voice starting fast release"}));
  EXPECT_EQ(v.mods.env[0].stage, AdsrStage::S);
  EXPECT_EQ(v.mods.env[1].stage, AdsrStage::R);
  EXPECT_TRUE(v.latched);
  for (int i = 0; i < 5; ++i) v.render(p, rng);
  const double declick = v.declick;
  const std::int8_t counter = v.zero_crossings[0];

  log.clear();
  // A second fast_release while one runs only logs; the declick gain and the zero-crossing
  // counters keep their values.
  v.fast_release();
  EXPECT_EQ(log.texts(), std::vector<std::string>{"voice already fast releasing"});
  EXPECT_EQ(v.declick, declick);
  EXPECT_EQ(v.zero_crossings[0], counter);
}

// The envelope has not risen yet, so the first render already gives 0 and ends the voice.
TEST(Voice, FastReleaseBeforeAnySoundEndsAtOnce) {
  const VoiceParams p = plain(1.0, 0.0, 0.0, 0.0);
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 69, 100, A4 * p.tick);
  v.fast_release();  // the envelope is still at 0.0
  EXPECT_EQ(v.render(p, rng), 0.0);
  EXPECT_FALSE(v.active);
}

TEST(ZeroCrossingGate, CountsCrossingsUntilSilent) {
  struct Case {
    const char* name;
    std::int8_t start;
    std::vector<double> ys;
    std::vector<bool> sounds;
    std::int8_t end;
  };
  // In the alternating runs, each sign change takes one from a counter of 10, and the sample that
  // reaches 0 still sounds. Negative-first is silent from the 11th sample; positive-first needs
  // one more sample because its first value changes nothing. Signed zeros count by their sign bit:
  // 0.0, -0.0, -0.0, 0.0 takes 10 to 6.
  const std::vector<double> neg_first = {-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1};
  const std::vector<double> pos_first = {1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1};
  // clang-format off
  const Case cases[] = {
      {"alternating, negative first: silent from the 11th", 10, neg_first,
       {true, true, true, true, true, true, true, true, true, true, false, false}, 0},
      {"alternating, positive first: silent from the 12th", 10, pos_first,
       {true, true, true, true, true, true, true, true, true, true, true, false}, 0},
      {"never crossing", 10, {0.5, 0.25, 1.0}, {true, true, true}, 10},
      {"exact zeros cross with their sign", 10, {0.0, -0.0, -0.0, 0.0}, {true, true, true, true}, 6},
      {"a silent counter stays silent", 0, {-1.0, 1.0}, {false, false}, 0},
      {"a negative counter waits for a positive output", -3, {-0.5, -0.5, 0.5}, {true, true, true}, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::int8_t counter = c.start;
    for (std::size_t i = 0; i < c.ys.size(); ++i) {
      EXPECT_EQ(zero_crossing_gate(counter, c.ys[i]), c.sounds[i]) << c.name << " at " << i;
    }
    EXPECT_EQ(counter, c.end) << c.name;
  }
}

TEST(Voice, LatchedCountersFollowTheirOwnSource) {
  struct Case {
    int slot;  // the one sounding source
  };
  // Only the one sounding source's counter drops below 10 during the fast release; the silent
  // sources' counters stay at 10. The note's higher step gives more crossings within the 200
  // renders.
  for (const Case c : {Case{0}, Case{1}, Case{2}}) {
    const VoiceParams p = plain(c.slot == 0, c.slot == 1, c.slot == 2, 0.0);
    Voice v = randomised_voice();
    Rng rng;
    v.note_on(p, true, 81, 100, 4.0 * A4 * p.tick);
    for (int i = 0; i < 10; ++i) v.render(p, rng);
    v.fast_release();
    for (int i = 0; i < 200 && v.active; ++i) v.render(p, rng);
    for (int s = 0; s < 3; ++s) {
      if (s == c.slot) {
        EXPECT_LT(std::abs(v.zero_crossings[s]), 10) << "slot " << c.slot;
      } else {
        EXPECT_EQ(v.zero_crossings[s], 10) << "slot " << c.slot << " counter " << s;
      }
    }
  }
}

TEST(Voice, ResetReturnsToStartValuesButKeepsEnvelopeOne) {
  const VoiceParams p = plain(1.0, 1.0, 1.0, 0.0);
  Voice v = randomised_voice();
  Rng rng;
  v.note_on(p, true, 69, 100, A4 * p.tick);
  for (int i = 0; i < 50; ++i) v.render(p, rng);
  v.fast_release();
  v.render(p, rng);
  // Envelope 1 is put mid-release by hand to show that reset leaves it alone.
  v.mods.env[1] = quorlin_dsp::ExpAdsr{AdsrStage::R, 0.4};
  const std::int8_t counters[3] = {v.zero_crossings[0], v.zero_crossings[1], v.zero_crossings[2]};

  // reset returns glide, phases, sub, filter, envelope 0, kbd, declick and latched to their start
  // values. It keeps active, fast_release_on, envelope 1 and the zero-crossing counters.
  v.reset();
  EXPECT_EQ(v.glide.kind, quorlin_dsp::GlideState::Kind::Init);
  EXPECT_EQ(v.osc[0].current_phase(), v.osc[0].start_phase);
  EXPECT_EQ(v.osc[1].current_phase(), v.osc[1].start_phase);
  EXPECT_EQ(v.sub.current, 0.0);
  EXPECT_EQ(v.lpf.stages[0].hist[0], 0.0);
  EXPECT_EQ(v.lpf.stages[1].hist[1], 0.0);
  EXPECT_EQ(v.mods.env[0].stage, AdsrStage::A);
  EXPECT_EQ(v.mods.env[0].next_val, 0.0);
  EXPECT_EQ(v.mods.env[1].stage, AdsrStage::R);
  EXPECT_EQ(v.mods.env[1].next_val, 0.4);
  EXPECT_EQ(v.mods.kbd, 0.0);
  EXPECT_EQ(v.declick, 0.0);
  EXPECT_FALSE(v.latched);
  EXPECT_TRUE(v.active);
  EXPECT_TRUE(v.fast_release_on);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(v.zero_crossings[s], counters[s]);

  // The next note from silence plays envelope 1 from its start, not from where it was cut.
  v.note_on(p, true, 69, 100, A4 * p.tick);
  EXPECT_EQ(v.mods.env[1].stage, AdsrStage::A);
  EXPECT_EQ(v.mods.env[1].next_val, 0.0);
}

// Without a note_on the glide is still in Init, and render stops with the fatal message rather
// than producing a pitch.
TEST(Voice, RenderingAnUnstartedVoiceStops) {
  const VoiceParams p = plain(1.0, 0.0, 0.0, 0.0);
  Voice v;
  v.active = true;
  Rng rng;
  EXPECT_EQ(quorlin_dsp::testing::fatal_message([&] { v.render(p, rng); }),
            "not implemented: Getting pitch for voice in Init state");
}

// At the table's defaults a loud note drives the modulated cutoff past half the sample rate
// (16 kHz times a velocity factor of 1.5); the filter must stay finite.
TEST(Voice, TableDefaultsAtFullVelocityStayFiniteAndBounded) {
  const VoiceParams p = table_defaults();
  EXPECT_EQ(p.mix[0], 1.0);
  EXPECT_EQ(p.lpf.svf.cutoff, 16000.0);
  EXPECT_EQ(p.osc[0].shapes.shapes, 7);
  EXPECT_TRUE(p.osc[1].link);
  EXPECT_TRUE(p.mods.env_retrigger[0]);

  // Equal-tempered steps around note 69: for example, note 60 gives 440 * 2^(-9/12), about 261.6
  // Hz, times tick.
  for (const std::uint8_t note : {std::uint8_t{24}, std::uint8_t{60}, std::uint8_t{69}, std::uint8_t{108}}) {
    Rng rng;
    Voice v;
    v.randomise(rng);
    const double freq = A4 * std::exp2((note - 69) / 12.0) * p.tick;
    v.note_on(p, true, note, 127, freq);
    double peak = 0.0;
    // Three seconds at 44.1 kHz, long enough for the envelopes to settle while every sample is
    // checked for being finite.
    for (int i = 0; i < 3 * 44100; ++i) {
      const double y = v.render(p, rng);
      ASSERT_TRUE(std::isfinite(y)) << "note " << int{note} << " sample " << i;
      peak = std::max(peak, std::abs(y));
    }
    // The modulated cutoff lies above the band, so the filter coefficient must sit at its clamp,
    // MAX_FILTER_ANGLE.
    EXPECT_EQ(v.lpf.coef.g_prime, MAX_FILTER_ANGLE) << "the cutoff was held at the top of the band";
    EXPECT_GT(peak, 0.1) << int{note};
    EXPECT_LT(peak, 4.0) << int{note};

    // No release time: the note fades out within 441 samples.
    v.release(p);
    // The default release time of 0 goes through the fast release, whose 441-step ramp bounds this
    // loop, as in FastReleaseGainSequence.
    int n = 0;
    while (v.active && n < 1000) {
      ASSERT_TRUE(std::isfinite(v.render(p, rng)));
      ++n;
    }
    EXPECT_LE(n, 441) << int{note};
  }
}

}  // namespace
}  // namespace tovek
