// The text form of every record and enumeration of the library, as log records and fatal
// messages show it: Name { field: value, ... } in declared order, variants as Name(value) or
// their bare name.
#include <gtest/gtest.h>

#include <string>

#include "quorlin_dsp/filter/svf.hpp"
#include "quorlin_dsp/modulate/adsr.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/modulate/da_env.hpp"
#include "quorlin_dsp/modulate/exp_adsr.hpp"
#include "quorlin_dsp/modulate/spec.hpp"
#include "quorlin_dsp/pitch/glide.hpp"
#include "quorlin_dsp/pitch/pitch_cache.hpp"
#include "quorlin_dsp/util/rng.hpp"
#include "quorlin_dsp/util/time.hpp"
#include "quorlin_dsp/wave/cycle_curve.hpp"
#include "quorlin_dsp/wave/phasor.hpp"
#include "quorlin_dsp/wave/wave_set.hpp"
#include "quorlin_dsp/wave/wave_shape.hpp"

namespace {

using namespace quorlin_dsp;

// One expectation: a label printed on failure, the rendered text, and the exact string it must
// match.
struct FormCase {
  const char* what;
  std::string text;
  const char* expected;
};

// tick 0.25 and time 1.0 give tick_over_time 0.25, the value the GlideSpec and Glide cases expect.
GlideSpec glideSpec() {
  GlideSpec spec;
  spec.tick = 0.25;
  spec.set_time(1.0);
  return spec;
}

// Targets are applied in turn: one target leaves a Steady state, and a second starts a glide from
// the first with diff = second - first.
GlideState glideTowards(std::initializer_list<double> targets) {
  GlideState s;
  for (double target : targets) s.set_target(glideSpec(), false, target);
  return s;
}

// Cutoff and q are set before the clock; update_clock then fills pi_tick, g_prime and k, and the
// expected text shows g_prime equal to 1000 * pi_tick.
SvfSpec svfSpec() {
  SvfSpec s;
  s.set_cutoff(1000.0);
  s.set_q(0.5);
  s.update_clock(Clock(44100.0));
  return s;
}

// Doubles always print with a fraction digit or an exponent, while counts, raw generator state and
// enumerations print bare.
TEST(TextForm, EveryRecordAndEnumeration) {
  // Glide variants print as a bare name or Name(value), and filter types are listed by number, 0
  // through 6, to pin their declared order.
  const FormCase cases[] = {
      // Clock and modulation accumulators
      {"Clock", text_form(Clock(44100.0)), "Clock { sample_rate: 44100.0, tick: 2.2675736961451248e-5 }"},
      {"EnvAccumulator", text_form(EnvAccumulator{}), "EnvAccumulator"},
      {"LfoAccumulator", text_form(LfoAccumulator{}), "LfoAccumulator"},

      // State-variable filter
      {"SvfState", text_form(SvfState{}), "SvfState { hist: [0.0, 0.0] }"},
      {"SvfCoef", text_form(SvfCoef{}), "SvfCoef { coef: [0.0, 0.0, 0.0], g_prime: 0.0, g: 0.0, k: 0.0 }"},
      {"SvfSpec", text_form(svfSpec()),
       "SvfSpec { pi_tick: 7.123792865282977e-5, cutoff: 1000.0, g_prime: 0.07123792865282977, q: 0.5, k: 1.075 }"},
      {"CookedSvfSpec", text_form(svfSpec().cook()),
       "CookedSvfSpec { pi_tick: 7.123792865282977e-5, g_prime: 0.07123792865282977, k: 1.075 }"},
      {"LowPass", text_form(LowPass{}), "LowPass"},
      {"HighPass", text_form(HighPass{}), "HighPass"},
      {"MagicPeak", text_form(MagicPeak{}), "MagicPeak"},
      {"BandPass", text_form(BandPass{}), "BandPass"},
      {"Notch", text_form(Notch{}), "Notch"},
      {"Peak", text_form(Peak{}), "Peak"},
      {"AllPass", text_form(AllPass{}), "AllPass"},

      // Envelopes
      {"ExpAdsr", text_form(ExpAdsr{}), "ExpAdsr { stage: A, next_val: 0.0 }"},
      {"ExpTimeStage", text_form(ExpTimeStage::decay(0.0)),
       "ExpTimeStage { time: 0.0, offset: 0.00708340892, peak: 0.0, dir: -1.0, base: -0.00708340892, coef: 0.0 }"},
      {"ExpAdsrSpec", text_form(ExpAdsrSpec{}),
       "ExpAdsrSpec { a: ExpTimeStage { time: 0.0, offset: 0.22313016014, peak: 1.0, dir: 1.0, "
       "base: 1.22313016014, coef: 0.0 }, d: ExpTimeStage { time: 0.0, offset: 0.00708340892, "
       "peak: 1.0, dir: -1.0, base: 0.99291659108, coef: 0.0 }, s: 1.0, r: ExpTimeStage { "
       "time: 0.0, offset: 0.00708340892, peak: 0.0, dir: -1.0, base: -0.00708340892, coef: 0.0 }, "
       "sample_rate: 0.0 }"},
      {"Adsr", text_form(Adsr{AdsrStage::R, 0.5}), "Adsr { stage: R, next_val: 0.5 }"},
      {"AdsrSpec", text_form(AdsrSpec{}),
       "AdsrSpec { a: TimeStage { time: 0.0, tick_over_time: 0.0 }, d: TimeStage { time: 0.0, "
       "tick_over_time: 0.0 }, s: 0.0, r: TimeStage { time: 0.0, tick_over_time: 0.0 }, tick: 0.0 }"},
      {"DaEnv", text_form(DaEnv{}), "DaEnv { stage: D, val: 0.0 }"},
      {"DaEnvStage A", text_form(DaEnvStage::A), "A"},
      {"DaEnvStage S", text_form(DaEnvStage::S), "S"},
      {"DaEnvSpec",
       [] {
         // The clock comes first so set_time can derive a's ratio, which the text shows as 0.001 /
         // 0.34.
         DaEnvSpec s;
         s.update_clock(Clock(1000.0));
         s.set_time(1.0);
         return text_form(s);
       }(),
       "DaEnvSpec { d: 0.66, a: TimeStage { time: 0.34, tick_over_time: 0.0029411764705882353 }, tick: 0.001 }"},

      // Glide
      {"GlideSpec", text_form(glideSpec()),
       "GlideSpec { tick: 0.25, time: 1.0, tick_over_time: 0.25, glide_from_silence: false }"},
      {"GlideState Init", text_form(GlideState{}), "Init"},
      {"GlideState Steady", text_form(glideTowards({440.0})), "Steady(440.0)"},
      {"GlideState Glide", text_form(glideTowards({440.0, 220.0})),
       "Glide(Glide { current: 440.0, tgt: 220.0, diff: -220.0 })"},

      // Phase accumulator and waveforms
      {"Phasor", text_form(Phasor{0.25}), "Phasor { current: 0.25 }"},
      {"WaveSet", text_form(WaveSet{4}), "WaveSet { shapes: 4 }"},
      {"WaveSetSpec", text_form(WaveSetSpec{0.3, WaveSet{6}}),
       "WaveSetSpec { width: 0.3, shapes: WaveSet { shapes: 6 } }"},
      {"WaveShapeSpec", text_form(WaveShapeSpec{0.5, WaveShape::Pulse}), "WaveShapeSpec { width: 0.5, shape: Pulse }"},
      {"CycleCurve", text_form(CycleCurve{0.1, 0.5, 0.8, 0.6}), "CycleCurve { a: 0.1, b: 0.5, c: 0.8, d: 0.6 }"},

      // Random generator and pitch cache
      {"Rng", text_form(Rng{}), "Rng(0)"},
      {"Rng max", text_form(Rng{18446744073709551615ULL}), "Rng(18446744073709551615)"},
      {"PitchCache", text_form(PitchCache{}),
       "PitchCache { last_input_pitch: 0.0, last_octave_offset: 0.0, last_semis_offset: 0.0, "
       "last_env_amt: 0.0, last_lfo_amt: 0.0, last_output_pitch: 0.0 }"},

      // Time and ratio helpers; filter types by number, in declared order
      {"Time",
       [] {
         // Only the last clock counts: the stored 0.5 s is recomputed as 0.5 * 48000 = 24000
         // samples.
         Time t;
         t.update_clock(Clock(44100.0));
         t.set_time(0.5);
         t.update_clock(Clock(48000.0));
         return text_form(t);
       }(),
       "Time { time: 0.5, sample_rate: 48000.0, time_samples: 24000 }"},
      {"AddInv", text_form(AddInv(0.25)), "AddInv { base: 0.25, inv: 0.75 }"},
      {"MulInv",
       [] {
         // set stores the base and its reciprocal, 1 / 4 = 0.25.
         MulInv m;
         m.set(4.0);
         return text_form(m);
       }(),
       "MulInv { base: 4.0, inv: 0.25 }"},
      {"FilterType 0", text_form(static_cast<FilterType>(0)), "Low"},
      {"FilterType 1", text_form(static_cast<FilterType>(1)), "High"},
      {"FilterType 2", text_form(static_cast<FilterType>(2)), "Peak"},
      {"FilterType 3", text_form(static_cast<FilterType>(3)), "Band"},
      {"FilterType 4", text_form(static_cast<FilterType>(4)), "Notch"},
      {"FilterType 5", text_form(static_cast<FilterType>(5)), "All"},
      {"FilterType 6", text_form(static_cast<FilterType>(6)), "MagicPeak"},
      {"SimpleSampling", text_form(SimpleSampling{}), "SimpleSampling"},
      {"Oversampling", text_form(Oversampling{}), "Oversampling"},
  };
  // Every case is checked even after a failure, and each failure is labelled with its name.
  for (const FormCase& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

}  // namespace
