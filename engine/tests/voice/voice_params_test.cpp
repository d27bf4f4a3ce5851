/*
 * Tests VoiceParams, the per-voice settings record: set and get route a VoiceParam, a kind with up
 * to two indexes, to a field of the oscillator, filter, modulator or glide specs, converting
 * through ParamValue. Real fields take any value kind, switches need Bool and octaves need I8, and
 * bad kinds or indexes stop with a fatal message. update_clock rederives every rate-dependent
 * value, so values end up the same whatever the order of sets and clock changes.
 */
#include "voice/voice_params.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::Clock;
using quorlin_dsp::WaveShape;
using quorlin_dsp::testing::fatal_message;
using V = VoiceParam;

// Values match only when kinds agree and numeric readings are equal.
bool same(const ParamValue& a, const ParamValue& b) { return a.kind == b.kind && a.to_f64() == b.to_f64(); }

TEST(VoiceParams, CreationValues) {
  const VoiceParams p;
  for (double m : p.mix) EXPECT_EQ(m, 0.0);
  for (const OscSpec& o : p.osc) {
    EXPECT_EQ(o.tone, 0.5);
    EXPECT_EQ(o.shapes.shapes, 0);
    EXPECT_EQ(o.octave, OctaveSpec{});
    EXPECT_FALSE(o.link);
  }
  for (const LfoSpec& l : p.mods.lfo) {
    EXPECT_EQ(l.width, 0.5);
    EXPECT_EQ(l.shapes.shapes, 0);
    EXPECT_FALSE(l.free);
    EXPECT_FALSE(l.retrigger);
  }
  EXPECT_EQ(p.mods.env[0].s, 1.0);
  EXPECT_FALSE(p.mods.env_retrigger[0]);
  EXPECT_EQ(p.lpf.svf.cutoff, 0.0);
  EXPECT_EQ(p.max_poly, 0);
  EXPECT_EQ(p.unison, 0);
  EXPECT_EQ(p.tick, 0.0);
  // legato() is true on a fresh record and false once env_only_from_silence(0) is set, as the
  // setters test shows.
  EXPECT_TRUE(p.legato());
}

TEST(VoiceParams, EveryIdentifierReadsBackWhatWasSet) {
  struct Case {
    VoiceParam id;
    ParamValue value;
  };
  const auto f = ParamValue::from_f64;
  const auto b = ParamValue::of_bool;
  // Every value differs from the field's creation value, so a set that never reaches its field
  // fails the second check.
  const Case cases[] = {
      {V::pitch(), f(-3.5)},
      {V::octave(), ParamValue::of_i8(-1)},
      {V::vel(), f(0.25)},
      {V::glide_time(), f(0.125)},
      {V::glide_from_silence(), b(true)},
      {V::osc_mix(3), f(0.75)},
      {V::osc_shape(1, WaveShape::Saw), b(true)},
      {V::osc_shape(0, WaveShape::Sine), b(true)},
      {V::osc_pitch(1), f(7.0)},
      {V::osc_tone(0), f(0.125)},
      {V::osc_param_env(1, 1, 0), f(0.5)},
      {V::osc_param_lfo(0, 1, 1), f(0.375)},
      {V::osc_octave(0), ParamValue::of_i8(1)},
      {V::osc_link(1), b(true)},
      {V::osc_sync(), b(true)},
      {V::lpf_cutoff(), f(16000.0)},
      {V::lpf_res(), f(0.5)},
      {V::lpf_cutoff_vel(), f(0.5)},
      {V::lpf_cutoff_kbd(), f(0.25)},
      {V::lpf_cutoff_env(1), f(0.625)},
      {V::lpf_cutoff_lfo(0), f(0.875)},
      {V::lpf_env_invert(), b(true)},
      {V::env_stage(1, AdsrStage::A), f(0.01)},
      {V::env_stage(0, AdsrStage::D), f(2.0)},
      {V::env_stage(1, AdsrStage::S), f(0.3)},
      {V::env_stage(0, AdsrStage::R), f(0.001)},
      {V::env_only_from_silence(1), b(true)},
      {V::lfo_rate(1), f(5.0)},
      {V::lfo_shape(0, WaveShape::Tri), b(true)},
      {V::lfo_delay(1), f(1.0)},
      {V::lfo_free(0), b(true)},
      {V::lfo_only_from_silence(1), b(true)},
  };
  for (const Case& c : cases) {
    VoiceParams p;
    p.update_clock(Clock(44100.0));
    const ParamValue before = p.get(c.id);
    p.set(c.id, c.value);
    EXPECT_TRUE(same(p.get(c.id), c.value)) << text_form(c.id) << " reads " << text_form(p.get(c.id));
    EXPECT_FALSE(same(before, c.value)) << text_form(c.id) << " was already " << text_form(before);
  }
}

TEST(VoiceParams, SettersReachTheirRecords) {
  VoiceParams p;
  p.update_clock(Clock(44100.0));
  // The first index picks the oscillator and the next two index amounts in order: osc 1, 1, 0
  // lands in osc[1].env_amt.amounts[1][0].
  p.set(V::osc_param_env(1, 1, 0), ParamValue::from_f64(0.5));
  p.set(V::osc_param_lfo(0, 0, 1), ParamValue::from_f64(0.25));
  // Pulse is bit 1 of the shape mask, so the mask reads 2.
  p.set(V::osc_shape(1, WaveShape::Pulse), ParamValue::of_bool(true));
  // The filter has a single row of amounts, so envelope 1 lands in amounts[0][1].
  p.set(V::lpf_cutoff_env(1), ParamValue::from_f64(0.625));
  p.set(V::lpf_res(), ParamValue::from_f64(1.0));
  p.set(V::lfo_delay(0), ParamValue::from_f64(1.0));
  p.set(V::octave(), ParamValue::of_i8(2));
  EXPECT_EQ(p.osc[1].env_amt.amounts[1][0], 0.5);
  EXPECT_EQ(p.osc[0].lfo_amt.amounts[0][1], 0.25);
  EXPECT_EQ(p.osc[1].shapes.shapes, 2);
  EXPECT_EQ(p.lpf.env_amt.amounts[0][1], 0.625);
  // Resonance 1 gives k just under 0.15, compared bit for bit.
  EXPECT_EQ(p.lpf.svf.k, 0.1499999999999999);
  // A 1 s LFO delay setting splits into a 0.66 s delay and a 0.34 s ramp, yet get still reads back
  // 1 s.
  EXPECT_EQ(p.mods.lfo[0].fade.d, 0.66);
  EXPECT_EQ(p.mods.lfo[0].fade.a.time, 0.34);
  EXPECT_EQ(p.get(V::lfo_delay(0)).to_f64(), 1.0);
  EXPECT_EQ(p.octave, OctaveSpec{OctaveStatus::up(2)});
  p.set(V::octave(), ParamValue::of_i8(-1));
  // Octave -1 halves a pitch value: 0.01 becomes 0.005.
  EXPECT_EQ(p.octave.apply(0.01), 0.005);
  p.set(V::octave(), ParamValue::of_i8(0));
  EXPECT_EQ(p.octave, OctaveSpec{});
  p.set(V::env_only_from_silence(0), ParamValue::of_bool(true));
  EXPECT_FALSE(p.legato());
}

TEST(VoiceParams, RealSettingsTakeAnyValueKind) {
  struct Case {
    ParamValue value;
    double stored;
  };
  // A real setting converts any kind: true is 1, NotImplemented is 0 and integers keep their
  // value, while get still reports Float.
  const Case cases[] = {
      {ParamValue::of_bool(true), 1.0},
      {ParamValue::not_implemented(), 0.0},
      {ParamValue::of_u8(5), 5.0},
      {ParamValue::of_i8(-2), -2.0},
  };
  for (const Case& c : cases) {
    VoiceParams p;
    p.osc[1].pitch = 9.0;
    p.set(V::osc_pitch(1), c.value);
    EXPECT_EQ(p.osc[1].pitch, c.stored) << text_form(c.value);
    EXPECT_EQ(p.get(V::osc_pitch(1)).kind, ParamValue::Kind::Float);
  }
}

TEST(VoiceParams, WrongKindsStop) {
  struct Case {
    VoiceParam id;
    ParamValue value;
    const char* message;
  };
  // Any other kind stops, with the value and the target type in the message.
  const Case cases[] = {
      {V::osc_shape(0, WaveShape::Saw), ParamValue::from_f64(1.0), "not implemented: ParamValue 1.0 into bool"},
      {V::octave(), ParamValue::from_f64(0.5), "not implemented: ParamValue 0.5 into i8"},
      {V::osc_octave(0), ParamValue::of_bool(true), "not implemented: ParamValue true into i8"},
      {V::lfo_free(1), ParamValue::of_u8(1), "not implemented: ParamValue 1 into bool"},
      {V::env_only_from_silence(0), ParamValue::not_implemented(),
       "not implemented: ParamValue NotImplemented into bool"},
  };
  for (const Case& c : cases) {
    VoiceParams p;
    EXPECT_EQ(fatal_message([&] { p.set(c.id, c.value); }), c.message) << text_form(c.id);
  }
}

TEST(VoiceParams, IndexesOutOfRangeStopInSetAndGet) {
  const std::string len2 = "index out of bounds: the len is 2 but the index is 2";
  struct Case {
    VoiceParam id;
    std::string message;
  };
  // Two-element arrays report len 2, mixes and envelope stages len 4; a shape index above 3 stops
  // as not implemented rather than out of bounds.
  const Case cases[] = {
      {V::osc_mix(4), "index out of bounds: the len is 4 but the index is 4"},
      {V::osc_tone(2), len2},
      {V::osc_pitch(2), len2},
      {VoiceParam{VoiceParamKind::OscShape, 2, 0}, len2},
      {VoiceParam{VoiceParamKind::OscShape, 0, 4}, "not implemented: WaveShape index > 3"},
      {V::osc_param_env(0, 2, 0), len2},
      {V::osc_param_env(0, 0, 2), len2},
      {V::osc_param_lfo(2, 0, 0), len2},
      {V::osc_octave(2), len2},
      {V::osc_link(2), len2},
      {V::lpf_cutoff_env(2), len2},
      {V::lpf_cutoff_lfo(2), len2},
      {VoiceParam{VoiceParamKind::EnvStage, 2, 0}, len2},
      {VoiceParam{VoiceParamKind::EnvStage, 0, 4}, "index out of bounds: the len is 4 but the index is 4"},
      {V::env_only_from_silence(2), len2},
      {V::lfo_rate(2), len2},
      {VoiceParam{VoiceParamKind::LfoShape, 0, 7}, "not implemented: WaveShape index > 3"},
      {V::lfo_delay(2), len2},
      {V::lfo_free(2), len2},
      {V::lfo_only_from_silence(2), len2},
  };
  for (const Case& c : cases) {
    VoiceParams p;
    EXPECT_EQ(fatal_message([&] { p.get(c.id); }), c.message) << "get " << text_form(c.id);
    // The value kind is right, so only the index can stop.
    const bool is_switch = p.get(VoiceParam{c.id.kind}).kind == ParamValue::Kind::Bool;
    const ParamValue value = is_switch ? ParamValue::of_bool(true) : ParamValue::from_f64(1.0);
    EXPECT_EQ(fatal_message([&] { p.set(c.id, value); }), c.message) << "set " << text_form(c.id);
  }
}

TEST(VoiceParams, LfoStepFollowsTheClock) {
  VoiceParams p;
  p.set(V::lfo_rate(1), ParamValue::from_f64(5.0));
  // A rate set before any clock leaves the step at 0 until update_clock supplies the tick.
  EXPECT_EQ(p.mods.lfo[1].step, 0.0) << "no clock yet";
  p.update_clock(Clock(44100.0));
  p.set(V::lfo_rate(0), ParamValue::from_f64(5.0));
  EXPECT_EQ(p.mods.lfo[0].step, 5.0 * Clock(44100.0).tick);
  EXPECT_EQ(p.mods.lfo[1].step, 5.0 * Clock(44100.0).tick);
  // A new clock rederives both steps from the stored rates, and get still reads the rate in Hz.
  p.update_clock(Clock(48000.0));
  EXPECT_EQ(p.mods.lfo[0].step, 5.0 * Clock(48000.0).tick);
  EXPECT_EQ(p.get(V::lfo_rate(0)).to_f64(), 5.0);
  EXPECT_EQ(p.tick, Clock(48000.0).tick);
}

// Whatever the order of sets and clock refreshes, the derived values end up the same.
TEST(VoiceParams, UpdateClockRederivesEveryRateDependentValue) {
  const std::pair<VoiceParam, double> sets[] = {
      {V::glide_time(), 0.2},
      {V::env_stage(0, AdsrStage::A), 0.01},
      {V::env_stage(0, AdsrStage::D), 0.3},
      {V::env_stage(1, AdsrStage::R), 1.5},
      {V::env_stage(1, AdsrStage::S), 0.4},
      {V::lfo_rate(0), 3.0},
      {V::lfo_delay(1), 0.5},
      {V::lpf_cutoff(), 1000.0},
      {V::lpf_res(), 0.5},
  };
  VoiceParams before;  // set, then clock
  VoiceParams after;   // clock at another rate, then set, then the final clock
  // Values derived while the 8 kHz clock is in force must be replaced by the final 44.1 kHz clock
  // to match those of before.
  after.update_clock(Clock(8000.0));
  for (const auto& [id, x] : sets) {
    before.set(id, ParamValue::from_f64(x));
    after.set(id, ParamValue::from_f64(x));
  }
  before.update_clock(Clock(44100.0));
  after.update_clock(Clock(44100.0));

  EXPECT_EQ(before.glide.tick_over_time, after.glide.tick_over_time);
  // Glide stores tick / time: (1 / 44100) / 0.2.
  EXPECT_EQ(before.glide.tick_over_time, Clock(44100.0).tick / 0.2);
  for (int e = 0; e < 2; ++e) {
    // Pointers to members walk the attack, decay and release segments of each envelope.
    for (auto st : {&quorlin_dsp::ExpAdsrSpec::a, &quorlin_dsp::ExpAdsrSpec::d, &quorlin_dsp::ExpAdsrSpec::r}) {
      EXPECT_EQ((before.mods.env[e].*st).coef, (after.mods.env[e].*st).coef);
      EXPECT_EQ((before.mods.env[e].*st).base, (after.mods.env[e].*st).base);
    }
    EXPECT_EQ(before.mods.lfo[e].step, after.mods.lfo[e].step);
    EXPECT_EQ(before.mods.lfo[e].fade.a.tick_over_time, after.mods.lfo[e].fade.a.tick_over_time);
  }
  EXPECT_NEAR(before.mods.env[0].a.coef, 0.9961493528, 1e-10);
  EXPECT_EQ(before.lpf.svf.g_prime, after.lpf.svf.g_prime);
  // 1000 * pi / 44100 gives 0.07123792865282977, an angle the clamp passes unchanged.
  EXPECT_EQ(before.lpf.svf.g_prime, 0.07123792865282977);
  EXPECT_EQ(before.lpf.svf.k, 1.075);
}

TEST(VoiceParams, CountsAndSync) {
  VoiceParams p;
  // The voice and unison counts are stored as given.
  p.set_max_poly(6);
  p.set_unison(3);
  EXPECT_EQ(p.max_poly, 6);
  EXPECT_EQ(p.unison, 3);
  p.set(V::osc_sync(), ParamValue::of_bool(true));
  EXPECT_TRUE(p.sync);
}

}  // namespace
}  // namespace tovek
