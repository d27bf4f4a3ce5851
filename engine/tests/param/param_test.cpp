/*
 * Tests the identifier and value types for parameters. A Param packs into one 32-bit word: the
 * kind sits in the low byte, and the indexes take the next bytes in the order the constructor
 * declares them. Kinds below 28 are voice parameters and 28 to 31 are engine-wide. Reading a word
 * back gives the same variant. Asking an engine-wide id for its voice part, or reading a kind
 * above 31, stops with a fatal message. ParamValue holds exactly one kind, converts to double and
 * prints its bare payload.
 */
#include "param/param.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::WaveShape;
using quorlin_dsp::testing::fatal_message;

// b0 is the lowest byte, so word(9, 1, 1, 1) is 0x01010109.
constexpr std::uint32_t word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return std::uint32_t{b0} | std::uint32_t{b1} << 8 | std::uint32_t{b2} << 16 | std::uint32_t{b3} << 24;
}

TEST(Param, PackedFormPutsKindInByteZeroAndIndexesInDeclaredOrder) {
  struct Case {
    Param param;
    std::uint32_t packed;
    const char* text;
  };
  // For example, env_stage(1, R) packs as kind 21 with bytes 1 and 3, and pitch has kind 0 and no
  // indexes, so its word is 0. Engine-wide ids are the bare kinds 28 to 31.
  const Case cases[] = {
      {Param::of_voice(VoiceParam::osc_mix(2)), word(5, 2, 0, 0), "Voice(OscMix(2))"},
      {Param::of_voice(VoiceParam::osc_param_env(1, 1, 1)), word(9, 1, 1, 1), "Voice(OscParamEnv(1, 1, 1))"},
      {Param::of_voice(VoiceParam::env_stage(1, AdsrStage::R)), word(21, 1, 3, 0), "Voice(EnvStage(1, R))"},
      {Param::of_voice(VoiceParam::osc_shape(0, WaveShape::Saw)), word(6, 0, 2, 0), "Voice(OscShape(0, Saw))"},
      {Param::of_voice(VoiceParam::lfo_shape(1, WaveShape::Sine)), word(24, 1, 3, 0), "Voice(LfoShape(1, Sine))"},
      {Param::of_voice(VoiceParam::lfo_only_from_silence(0)), word(27, 0, 0, 0), "Voice(LfoOnlyFromSilence(0))"},
      {Param::of_voice(VoiceParam::lfo_only_from_silence(1)), word(27, 1, 0, 0), "Voice(LfoOnlyFromSilence(1))"},
      {Param::of_voice(VoiceParam::pitch()), 0, "Voice(Pitch)"},
      {Param::of_voice(VoiceParam::lpf_cutoff()), word(14, 0, 0, 0), "Voice(LpfCutoff)"},
      {Param::num_voices(), 28, "NumVoices"},
      {Param::unison(), 29, "Unison"},
      {Param::hpf_cutoff(), 30, "HpfCutoff"},
      {Param::volume(), 31, "Volume"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.param.packed, c.packed);
    EXPECT_EQ(text_form(c.param), c.text);
    const Param read = Param::from_packed(c.packed);
    EXPECT_EQ(read, c.param);
    // Whether a Param is a voice parameter is decided by its low byte alone.
    EXPECT_EQ(read.is_voice(), (c.packed & 0xFFu) < 28);
    if (read.is_voice()) {
      // A voice parameter's own packed word is identical to the word of the Param that wraps it.
      EXPECT_EQ(read.voice().packed(), c.packed);
    }
  }
}

TEST(Param, ReadingAWordGivesTheVariantItNames) {
  EXPECT_EQ(Param::from_packed(word(31, 0, 0, 0)), Param::volume());
  const VoiceParam lfo1 = Param::from_packed(word(27, 1, 0, 0)).voice();
  EXPECT_EQ(lfo1.kind, VoiceParamKind::LfoOnlyFromSilence);
  EXPECT_EQ(lfo1.i0, 1);
  EXPECT_EQ(Param::from_packed(0).voice(), VoiceParam::pitch());
}

TEST(Param, EngineWideIdsAreNotVoiceParams) {
  // 31 passes the range check, but an engine-wide kind has no voice part. 32 is the first kind
  // from_packed rejects.
  EXPECT_EQ(fatal_message([] { (void)Param::volume().voice(); }),
            "not implemented: Param kind 31 is not a voice param");
  EXPECT_EQ(fatal_message([] { (void)Param::from_packed(32); }), "not implemented: Param kind 32 > 31");
}

TEST(ParamValue, ToF64) {
  EXPECT_EQ(ParamValue::of_i8(-1).to_f64(), -1.0);
  EXPECT_EQ(ParamValue::of_u8(255).to_f64(), 255.0);
  EXPECT_EQ(ParamValue::of_bool(true).to_f64(), 1.0);
  EXPECT_EQ(ParamValue::of_bool(false).to_f64(), 0.0);
  // A not-implemented value reads as 0.0, not NaN.
  EXPECT_EQ(ParamValue::not_implemented().to_f64(), 0.0);
  EXPECT_EQ(ParamValue::from_f64(0.25).to_f64(), 0.25);
  EXPECT_TRUE(std::isnan(ParamValue::from_f64(std::numeric_limits<double>::quiet_NaN()).to_f64()));
}

TEST(ParamValue, TextFormIsTheBarePayload) {
  EXPECT_EQ(text_form(ParamValue::from_f64(0.5)), "0.5");
  // Whole-number doubles keep a trailing ".0", and small ones use a short exponent such as "1e-5".
  EXPECT_EQ(text_form(ParamValue::from_f64(20000.0)), "20000.0");
  EXPECT_EQ(text_form(ParamValue::from_f64(1e-5)), "1e-5");
  EXPECT_EQ(text_form(ParamValue::of_u8(255)), "255");
  EXPECT_EQ(text_form(ParamValue::of_i8(-128)), "-128");
  EXPECT_EQ(text_form(ParamValue::of_bool(true)), "true");
  EXPECT_EQ(text_form(ParamValue::not_implemented()), "NotImplemented");
}

TEST(ParamValue, ReadingTheMatchingKind) {
  EXPECT_EQ(ParamValue::of_u8(16).as_u8(), 16);
  EXPECT_EQ(ParamValue::of_i8(-1).as_i8(), -1);
  EXPECT_TRUE(ParamValue::of_bool(true).as_bool());
}

// No kind converts into another. Even a Bool into u8 stops, and the message embeds the value's
// text form and the requested type.
TEST(ParamValue, ReadingAnotherKindStops) {
  EXPECT_EQ(fatal_message([] { (void)ParamValue::from_f64(0.5).as_i8(); }), "not implemented: ParamValue 0.5 into i8");
  EXPECT_EQ(fatal_message([] { (void)ParamValue::of_bool(true).as_u8(); }), "not implemented: ParamValue true into u8");
  EXPECT_EQ(fatal_message([] { (void)ParamValue::of_u8(3).as_bool(); }), "not implemented: ParamValue 3 into bool");
  EXPECT_EQ(fatal_message([] { (void)ParamValue::not_implemented().as_i8(); }),
            "not implemented: ParamValue NotImplemented into i8");
}

}  // namespace
}  // namespace tovek
