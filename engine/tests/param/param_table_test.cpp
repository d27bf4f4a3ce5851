/*
 * Pins the static parameter table of 73 entries. It checks the counts per range kind, taper and
 * unit, and the exact help-text bytes. It checks the per-entry invariants that tie each row's
 * range kind and step to its parameter identifier and unit, and selected rows in full. Finally it
 * checks how a range turns a double into a typed value.
 */
#include "param/param_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::WaveShape;

static_assert(PARAM_TABLE.size() == 73);
static_assert(PARAM_TABLE[72].control_id == 73);

// An entry counts as discrete by its range, else as anti-log when it has a taper, else as linear
// real. The three counts 24 + 13 + 36 add up to the 73 entries.
TEST(ParamTable, CountsByKindTaperAndUnit) {
  int discrete = 0, anti_log = 0, linear_real = 0;
  int units[7] = {};
  for (const ParamSpec& s : PARAM_TABLE) {
    if (s.range.is_discrete()) {
      ++discrete;
    } else if (s.taper) {
      ++anti_log;
    } else {
      ++linear_real;
    }
    // Units are counted by their enum value, so this needs the unit enum to have exactly seven
    // values in the order the expected array assumes.
    ++units[static_cast<int>(s.unit)];
  }
  EXPECT_EQ(discrete, 24);
  EXPECT_EQ(anti_log, 13);
  EXPECT_EQ(linear_real, 36);
  // The unit counts also sum to 73: 28 + 5 + 4 + 9 + 3 + 20 + 4.
  const int expected[7] = {28, 5, 4, 9, 3, 20, 4};  // Amount .. Count
  for (int u = 0; u < 7; ++u) EXPECT_EQ(units[u], expected[u]) << "unit " << u;
}

TEST(ParamTable, HelpTextsKeepTheirExactBytes) {
  // The en dash is E2 80 93; a hex escape in the source would have swallowed the digit after it.
  EXPECT_EQ(PARAM_TABLE[0].help,
            "POLYPHONY: maximum number of notes that can play at once (1\xE2\x80\x93"
            "16).");
  EXPECT_EQ(PARAM_TABLE[8].help,
            "PORTAMENTO TIME: controls how long it takes pitch to glide between notes (0\xE2\x80\x93"
            "10s).");
  // The last entry's help text is compared byte for byte like the others, placeholder wording
  // included.
  EXPECT_EQ(PARAM_TABLE[72].help, "todo: we'll add this in an update");
  EXPECT_EQ(PARAM_TABLE[1].help,
            "UNISON: set number of voices to play each single note (1\xE2\x80\x93"
            "8).");
  EXPECT_EQ(PARAM_TABLE[57].help,
            "LFO 1 RATE: adjust the rate of modulation (0\xE2\x80\x93"
            "20s).");
}

TEST(ParamTable, EveryEntryHoldsItsInvariants) {
  std::set<std::uint32_t> params;  // packed words
  for (std::size_t i = 0; i < PARAM_TABLE.size(); ++i) {
    const ParamSpec& s = PARAM_TABLE[i];
    SCOPED_TRACE(i);
    // The C string's length must match the string_view's size, so neither may have a NUL inside or
    // bytes beyond it.
    EXPECT_EQ(std::strlen(s.name_c), s.name.size());
    EXPECT_EQ(std::string_view(s.name_c), s.name);
    EXPECT_EQ(std::strlen(s.help_c), s.help.size());
    EXPECT_EQ(std::string_view(s.help_c), s.help);
    EXPECT_FALSE(s.hidden);
    EXPECT_FALSE(s.default_override.has_value());
    EXPECT_EQ(s.control_id, i == 72 ? 73u : i);
    // set::insert reports false for a packed word it already holds, so no two rows may drive the
    // same parameter.
    EXPECT_TRUE(params.insert(s.param.packed).second) << "two entries drive " << text_form(s.param);

    // The range's kind is what the identifier takes.
    ParamRange::Kind want = ParamRange::Kind::Float;
    const Param p = s.param;
    // Voice count and unison are unsigned bytes, octave kinds are signed bytes, and on/off voice
    // settings are Bool. Every other parameter, engine-wide ones such as HPF cutoff included,
    // stays Float.
    if (p == Param::num_voices() || p == Param::unison()) {
      want = ParamRange::Kind::U8;
    } else if (p.is_voice()) {
      switch (p.voice().kind) {
        case VoiceParamKind::Octave:
        case VoiceParamKind::OscOctave: want = ParamRange::Kind::I8; break;
        case VoiceParamKind::GlideFromSilence:
        case VoiceParamKind::OscShape:
        case VoiceParamKind::OscLink:
        case VoiceParamKind::OscSync:
        case VoiceParamKind::LpfEnvInvert:
        case VoiceParamKind::EnvOnlyFromSilence:
        case VoiceParamKind::LfoShape:
        case VoiceParamKind::LfoFree:
        case VoiceParamKind::LfoOnlyFromSilence: want = ParamRange::Kind::Bool; break;
        default: break;
      }
    }
    EXPECT_EQ(s.range.kind, want);

    // Hertz and Semitones step by 1 and Switch and Count by 0. Every other unit steps by 0.1. The
    // comparison is exact.
    const double step = s.unit == ParamUnit::Hertz || s.unit == ParamUnit::Semitones ? 1.0
                        : s.unit == ParamUnit::Switch || s.unit == ParamUnit::Count  ? 0.0
                                                                                     : 0.1;
    EXPECT_EQ(s.step, step);
  }
}

TEST(ParamTable, RowsWorthNoting) {
  struct Row {
    std::size_t index;
    const char* name;
    Param param;
    double min, max, def;
    ParamUnit unit;
    bool taper;
  };
  // Each row lists index, name, parameter, min, max, default, unit and taper, all compared
  // exactly. For example, lpf cutoff defaults to its maximum of 16000 Hz.
  const Row rows[] = {
      {0, "max poly", Param::num_voices(), 1.0, 16.0, 6.0, ParamUnit::Count, false},
      {2, "hpf cutoff", Param::hpf_cutoff(), 0.0, 20000.0, 0.0, ParamUnit::Hertz, true},
      {5, "master octave", Param::of_voice(VoiceParam::octave()), -1.0, 1.0, 0.0, ParamUnit::Count, false},
      {9, "glide mode: from silence", Param::of_voice(VoiceParam::glide_from_silence()), 0.0, 1.0, 1.0,
       ParamUnit::Switch, false},
      {12, "sub volume", Param::of_voice(VoiceParam::osc_mix(2)), 0.0, 1.0, 1.0, ParamUnit::Level, false},
      {19, "osc1 saw", Param::of_voice(VoiceParam::osc_shape(1, WaveShape::Saw)), 0.0, 1.0, 1.0, ParamUnit::Switch,
       false},
      {37, "osc1 tone lfo0", Param::of_voice(VoiceParam::osc_param_lfo(1, 1, 0)), 0.0, 1.0, 0.0, ParamUnit::Amount,
       false},
      {40, "lpf cutoff", Param::of_voice(VoiceParam::lpf_cutoff()), 0.0, 16000.0, 16000.0, ParamUnit::Hertz, true},
      {46, "mod", Param::of_voice(VoiceParam::lpf_cutoff_lfo(1)), 0.0, 1.0, 0.0, ParamUnit::Amount, false},
      {54, "env1 release", Param::of_voice(VoiceParam::env_stage(1, AdsrStage::R)), 0.001, 10.0, 0.0,
       ParamUnit::Seconds, true},
      {60, "lfo0 sine", Param::of_voice(VoiceParam::lfo_shape(0, WaveShape::Sine)), 0.0, 1.0, 0.0, ParamUnit::Switch,
       false},
      {69, "osc0 octave", Param::of_voice(VoiceParam::osc_octave(0)), -1.0, 1.0, 0.0, ParamUnit::Count, false},
      {70, "osc1 pitch link", Param::of_voice(VoiceParam::osc_link(1)), 0.0, 1.0, 1.0, ParamUnit::Switch, false},
      {72, "lpf env invert", Param::of_voice(VoiceParam::lpf_env_invert()), 0.0, 1.0, 0.0, ParamUnit::Switch, false},
  };
  for (const Row& r : rows) {
    const ParamSpec& s = PARAM_TABLE[r.index];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(s.name, r.name);
    // On failure, the message prints the parameter's text form.
    EXPECT_EQ(s.param, r.param) << text_form(s.param);
    EXPECT_EQ(s.range.min(), r.min);
    EXPECT_EQ(s.range.max(), r.max);
    EXPECT_EQ(s.range.default_value(), r.def);
    EXPECT_EQ(s.unit, r.unit);
    EXPECT_EQ(s.taper, r.taper);
  }
}

TEST(ParamTable, UnitTexts) {
  EXPECT_STREQ(unit_text(PARAM_TABLE[40].unit), "Hz");
  EXPECT_STREQ(unit_text(PARAM_TABLE[8].unit), "s");
  // EXPECT_STREQ needs a non-null pointer, so a unit without a label must give an empty string,
  // not null.
  EXPECT_STREQ(unit_text(PARAM_TABLE[4].unit), "");
}

// Integer and Bool ranges clamp to the storage type, not to the entry's min and max. For example,
// 300 into max poly gives 255 even though the entry runs from 1 to 16. Conversion truncates toward
// zero (5.9 gives 5, −0.9 gives 0, −1.5 gives −1), and NaN gives 0 or false. Real ranges pass a
// value through unclamped: 25000 stays above lpf cutoff's 16000.
TEST(ParamRange, ValueFromF64SaturatesToTheTypeNotTheEntry) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ParamRange u8 = PARAM_TABLE[0].range;  // max poly, 1..16
  const ParamRange i8 = PARAM_TABLE[5].range;  // master octave, -1..1
  const ParamRange sw = PARAM_TABLE[9].range;
  const ParamRange real = PARAM_TABLE[40].range;  // lpf cutoff, 0..16000
  struct Case {
    ParamRange range;
    double in;
    const char* out;
  };
  // For the switch, 0.5 already reads true, while 0 and −1 read false.
  const Case cases[] = {
      {u8, 300.0, "255"}, {u8, -3.0, "0"},    {u8, 5.9, "5"},        {u8, nan, "0"},     {u8, 255.9, "255"},
      {i8, -1.5, "-1"},   {i8, 200.0, "127"}, {i8, -1000.0, "-128"}, {i8, nan, "0"},     {i8, -0.9, "0"},
      {sw, 0.0, "false"}, {sw, 0.5, "true"},  {sw, -1.0, "false"},   {sw, nan, "false"}, {real, 25000.0, "25000.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const ParamValue v = c.range.value_from_f64(c.in);
    EXPECT_EQ(text_form(v), c.out);
  }
  // The typed accessors return the stored payload when the kind matches.
  EXPECT_EQ(u8.value_from_f64(7.0).as_u8(), 7);
  EXPECT_EQ(i8.value_from_f64(-1.0).as_i8(), -1);
  EXPECT_TRUE(sw.value_from_f64(1.0).as_bool());
  EXPECT_TRUE(std::isnan(real.value_from_f64(nan).to_f64()));
}

}  // namespace
}  // namespace tovek
