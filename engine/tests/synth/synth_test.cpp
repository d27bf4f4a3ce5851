/*
 * Tests of Synth driven through its C++ methods: determinism across instances, deviations drawn at
 * init, resets from the voice-count parameters, rate changes, the high-pass filter, parameter
 * read-back and the log lines of each call. Most tests start from configured_synth, which inits
 * the instance and loads the table's defaults, then reach into core.storage and params to check
 * internal state directly. The Twins helper sets the full output of one instance beside the pool
 * output of an identical second one, so the high-pass alone accounts for any difference between
 * them.
 */
#include "synth/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "configured_synth.hpp"
#include "param/param_table.hpp"
#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::log::Level;
using quorlin_dsp::testing::CaptureLog;
using quorlin_dsp::testing::fatal_message;
using quorlin_dsp::testing::LogRecord;

using testing::configured_synth;

// Wraps a double with ParamValue::from_f64 for any Param.
void set_real(Synth& s, Param p, double x) { s.set_param(p, ParamValue::from_f64(x)); }

// The comparison is exact, so whatever each instance draws for its noise and deviations must
// depend only on the calls made to that instance.
TEST(Synth, TwoInstancesGivenTheSameCallsAgreeSampleForSample) {
  auto a = configured_synth();
  auto b = configured_synth();
  for (auto* s : {a.get(), b.get()}) {
    set_real(*s, Param::of_voice(VoiceParam::osc_mix(3)), 0.3);  // noise draws from the generator
    s->set_param(Param::unison(), ParamValue::of_u8(3));
    s->hold_note(60, 100);
    s->hold_note(64, 90);
  }
  for (int i = 0; i < 4000; ++i) {
    if (i == 2000) {
      a->release_note(60);
      b->release_note(60);
    }
    // ASSERT_EQ stops at the first differing sample and reports its index.
    ASSERT_EQ(a->render(), b->render()) << i;
  }
}

TEST(Synth, SecondInitDrawsNewDeviations) {
  auto synth = configured_synth();
  const Deviation first = synth->core.storage.stacks[0].voices[0].dev;
  // After one init the first voice's pitch deviation has this fixed value; a second init must
  // change it, so init draws anew rather than restarting the same sequence.
  EXPECT_EQ(first.pitch, -4.331557956617416e-06);
  synth->init();
  EXPECT_NE(synth->core.storage.stacks[0].voices[0].dev.pitch, first.pitch);
}

TEST(Synth, SettingTheVoiceCountToItsOwnValueStillSilencesEveryNote) {
  for (Param p : {Param::num_voices(), Param::unison()}) {
    auto synth = configured_synth();
    set_real(*synth, Param::hpf_cutoff(), 100.0);
    synth->set_param(Param::num_voices(), ParamValue::of_u8(1));
    synth->hold_note(60, 100);
    // With one voice, note 62 has no stack and goes to the waiting list, so the reset must clear
    // that list as well.
    synth->hold_note(62, 100);  // waits
    for (int i = 0; i < 100; ++i) synth->render();
    const std::uint8_t same = synth->get_param(p).as_u8();
    CaptureLog log;
    synth->set_param(p, ParamValue::of_u8(same));
    // The first text is the synth's own line for the set_param call; the reset follows it even
    // though the value has not changed.
    EXPECT_EQ(log.texts().at(1), "resetting core state");
    EXPECT_EQ(synth->core.storage.held, 0);
    EXPECT_EQ(synth->core.storage.len, 0);
    EXPECT_EQ(synth->core.storage.waiting.len, 0);
    // Exactly 0 means the high-pass memory built up over the 100 samples at 100 Hz is cleared too.
    EXPECT_EQ(synth->render(), 0.0);
  }
}

TEST(Synth, NoteAfterARateChangeKeepsItsPitchAndTimes) {
  auto synth = configured_synth();
  set_real(*synth, Param::of_voice(VoiceParam::env_stage(0, AdsrStage::A)), 0.25);
  set_real(*synth, Param::of_voice(VoiceParam::glide_time()), 0.1);
  synth->set_sample_rate(48000.0);
  // Tick is one over the new rate, while the times read back unchanged in seconds, so a rate
  // change does not rescale them.
  EXPECT_EQ(synth->params.voice.tick, 1.0 / 48000.0);
  EXPECT_EQ(synth->get_param(Param::of_voice(VoiceParam::env_stage(0, AdsrStage::A))).to_f64(), 0.25);
  EXPECT_EQ(synth->get_param(Param::of_voice(VoiceParam::glide_time())).to_f64(), 0.1);
  synth->hold_note(69, 100);
  const Voice& v = synth->core.storage.stacks[0].voices[0];
  // Note 69 gives 440 Hz: the steady glide value is the increment in cycles per sample plus the
  // pitch deviation, so 440 / 48000 is what remains after the deviation is taken off.
  EXPECT_NEAR((v.glide.steady - v.dev.pitch) * 48000.0, 440.0, 1e-9);
  EXPECT_EQ(v.dev.pitch, -4.331557956617416e-06);  // the deviations are kept
}

TEST(Synth, SilenceIsExactlyZero) {
  auto synth = configured_synth();
  set_real(*synth, Param::hpf_cutoff(), 50.0);
  // With no notes held, the output must be 0.0 exactly, not merely tiny, even with a nonzero
  // cutoff.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(synth->render(), 0.0);
}

// The pool's output of a twin instance is the high-pass input of the first.
struct Twins {
  // Both instances are built and driven alike, so they draw the same random sequence and their
  // pools produce the same samples.
  std::unique_ptr<Synth> a = configured_synth();
  std::unique_ptr<Synth> b = configured_synth();
  Twins() {
    for (auto* s : {a.get(), b.get()}) {
      // Volume 1 lets the filtered output be compared exactly with the unscaled pool output.
      set_real(*s, Param::volume(), 1.0);
      s->hold_note(57, 100);
    }
  }
  void set(Param p, double x) {
    set_real(*a, p, x);
    set_real(*b, p, x);
  }
  // b's pool is rendered directly with its own voice params and generator, skipping the high-pass,
  // so x is what a's filter receives.
  std::pair<double, double> render() { return {a->render(), b->core.storage.render(b->params.voice, b->core.rng)}; }
};

// The cutoff is left at the table default here; the test expects the filter to pass its input bit
// for bit.
TEST(Synth, HighPassAtZeroHertzPassesItsInput) {
  Twins t;
  for (int i = 0; i < 2000; ++i) {
    auto [y, x] = t.render();
    ASSERT_EQ(y, x) << i;
  }
}

// At 0 Hz the memory left from a higher cutoff fades out linearly: the offset it leaves
// shrinks by an equal step each sample, without a jump, and is exactly gone after 5 ms.
TEST(Synth, HighPassLoweredToZeroFadesItsMemoryOut) {
  Twins t;
  t.set(Param::hpf_cutoff(), 300.0);
  for (int i = 0; i < 2000; ++i) t.render();
  t.set(Param::hpf_cutoff(), 0.0);
  // 5 ms at 44100 Hz is 220.5 samples, counted as 221.
  const int fade = 221;  // 5 ms at 44.1 kHz
  auto [y0, x0] = t.render();
  const double offset = y0 - x0;
  EXPECT_GT(std::fabs(offset), 1e-3);
  for (int i = 1; i < fade; ++i) {
    auto [y, x] = t.render();
    // Sample i keeps (221 - i) / 221 of the first offset; for example, at i = 110 about half of it
    // is left, and at i = 221 none.
    ASSERT_NEAR(y - x, offset * (fade - i) / fade, 1e-12) << i;
  }
  for (int i = 0; i < 2000; ++i) {
    auto [y, x] = t.render();
    ASSERT_EQ(y, x) << i;
  }
}

// A reset during the fade ends it: nothing of the memory comes back.
TEST(Synth, ResetDuringTheHighPassFadeLeavesSilence) {
  auto synth = configured_synth();
  set_real(*synth, Param::hpf_cutoff(), 300.0);
  synth->hold_note(57, 100);
  for (int i = 0; i < 2000; ++i) synth->render();
  set_real(*synth, Param::hpf_cutoff(), 0.0);
  for (int i = 0; i < 50; ++i) synth->render();
  // A unison change resets the core, as the voice-count test shows, and here it happens 50 samples
  // into the 221-sample fade.
  synth->set_param(Param::unison(), ParamValue::of_u8(1));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(synth->render(), 0.0) << i;
}

// Notes sounding through any cutoff, which then drops to 0 Hz while they still sound: once
// they have ended the output is exactly 0, at every rate and with or without resonance.
TEST(Synth, HighPassLoweredToZeroWhileNotesSoundEndsInSilence) {
  for (double rate : {8000.0, 44100.0, 48000.0, 192000.0}) {
    for (double res : {0.0, 1.0}) {
      for (double cutoff : {50.0, 200.0, 2000.0, 8000.0, 20000.0}) {
        auto synth = configured_synth(rate);
        set_real(*synth, Param::of_voice(VoiceParam::lpf_res()), res);
        set_real(*synth, Param::hpf_cutoff(), cutoff);
        const std::uint8_t chord[] = {60, 64, 67};
        for (std::uint8_t n : chord) synth->hold_note(n, 100);
        // Counted in samples: half a second at the cutoff, a quarter at 0 Hz (well past the 5 ms
        // fade), one second for the released notes to end, then a tenth checked for any nonzero
        // sample.
        const int second = static_cast<int>(rate);
        for (int i = 0; i < second / 2; ++i) synth->render();
        set_real(*synth, Param::hpf_cutoff(), 0.0);
        for (int i = 0; i < second / 4; ++i) synth->render();
        for (std::uint8_t n : chord) synth->release_note(n);
        for (int i = 0; i < second; ++i) synth->render();
        int sounding = 0;
        for (int i = 0; i < second / 10; ++i) sounding += synth->render() != 0.0;
        EXPECT_EQ(sounding, 0) << rate << " Hz, res " << res << ", cutoff " << cutoff;
      }
    }
  }
}

TEST(Synth, HighPassStaysStableForAnyCutoff) {
  // Cutoffs at and above half of 44100 Hz, an extreme value and a negative one; the output must
  // stay finite and under 10 for 20000 samples.
  for (double cutoff : {22050.0, 30000.0, 1e12, -100.0}) {
    auto synth = configured_synth();
    set_real(*synth, Param::hpf_cutoff(), cutoff);
    synth->hold_note(60, 127);
    for (int i = 0; i < 20000; ++i) {
      const double y = synth->render();
      ASSERT_TRUE(std::isfinite(y) && std::fabs(y) < 10.0) << cutoff << " " << i << " " << y;
    }
  }
}

// At high rates the lowest note's increment, in cycles per sample, is smaller than the voices'
// pitch deviations, so some voices' phases run backwards; every setting is in range.
TEST(Synth, LowestNoteAtHighRatesStaysBounded) {
  struct Case {
    double rate;
    double master_pitch;
    std::int8_t master_octave;
    double osc_pitch;
    std::int8_t osc_octave;
  };
  const Case cases[] = {
      {384000.0, -12.0, -1, 0.0, 0},
      {768000.0, -12.0, 0, 0.0, 0},
      {768000.0, 0.0, -1, 0.0, 0},
      {192000.0, -12.0, -1, -12.0, -1},
  };
  for (const Case& c : cases) {
    auto synth = configured_synth(c.rate);
    // Eight unison voices spread the deviations widest, on note 0, the lowest key.
    synth->set_param(Param::unison(), ParamValue::of_u8(8));
    set_real(*synth, Param::of_voice(VoiceParam::pitch()), c.master_pitch);
    synth->set_param(Param::of_voice(VoiceParam::octave()), ParamValue::of_i8(c.master_octave));
    set_real(*synth, Param::of_voice(VoiceParam::osc_pitch(0)), c.osc_pitch);
    synth->set_param(Param::of_voice(VoiceParam::osc_octave(0)), ParamValue::of_i8(c.osc_octave));
    synth->hold_note(0, 100);
    const int samples = static_cast<int>(c.rate * 0.02);
    for (int i = 0; i < samples; ++i) {
      const double y = synth->render();
      // The bound is 1.0 over 20 ms at each rate.
      ASSERT_TRUE(std::isfinite(y) && std::fabs(y) < 1.0) << c.rate << " sample " << i << ": " << y;
    }
  }
}

TEST(Synth, EngineWideParametersReadBackAsStored) {
  auto synth = configured_synth();
  set_real(*synth, Param::hpf_cutoff(), 1234.5678);
  set_real(*synth, Param::volume(), 0.123456789);
  synth->set_param(Param::num_voices(), ParamValue::of_u8(9));
  synth->set_param(Param::unison(), ParamValue::of_u8(3));
  EXPECT_EQ(synth->get_param(Param::hpf_cutoff()).f, 1234.5678);
  EXPECT_EQ(synth->get_param(Param::volume()).f, 0.123456789);
  EXPECT_EQ(synth->get_param(Param::num_voices()).as_u8(), 9);
  EXPECT_EQ(synth->get_param(Param::unison()).as_u8(), 3);

  // A bool given to the real-valued cutoff is stored as 1.0, and not_implemented as 0.0; the raw
  // field is read to show what was stored.
  synth->set_param(Param::hpf_cutoff(), ParamValue::of_bool(true));
  EXPECT_EQ(synth->params.hpf.cutoff, 1.0);
  synth->set_param(Param::hpf_cutoff(), ParamValue::not_implemented());
  EXPECT_EQ(synth->params.hpf.cutoff, 0.0);
}

TEST(Synth, VoiceCountOfTheWrongKindStops) {
  auto synth = configured_synth();
  // A real value where a u8 is expected ends in a fatal stop with this exact text.
  EXPECT_EQ(fatal_message([&] { synth->set_param(Param::num_voices(), ParamValue::from_f64(3.0)); }),
            "not implemented: ParamValue 3.0 into u8");
}

TEST(Synth, NotesAreLoggedOnTheirWayIn) {
  auto synth = configured_synth();
  CaptureLog log;
  synth->hold_note(60, 100);
  // Each note call is logged twice, first by the synth and then by the core, under their own
  // targets.
  EXPECT_EQ(log.records().at(0), (LogRecord{Level::Info, "tovek::synth", "synth holding note 60"}));
  EXPECT_EQ(log.records().at(1), (LogRecord{Level::Info, "tovek::core", "core holding note 60"}));
  log.clear();
  synth->release_note(60);
  EXPECT_EQ(log.records().at(0), (LogRecord{Level::Info, "tovek::synth", "synth releasing note 60"}));
  EXPECT_EQ(log.records().at(1), (LogRecord{Level::Info, "tovek::core", "core releasing note 60"}));
  log.clear();
  set_real(*synth, Param::of_voice(VoiceParam::osc_mix(2)), 0.5);
  EXPECT_EQ(log.records().at(0), (LogRecord{Level::Info, "tovek::synth", "setting param Voice(OscMix(2)) to 0.5"}));
}

TEST(Synth, InitRateChangeAndReadsAreLogged) {
  // A bare Synth, without configured_synth, so the log begins with init itself.
  Synth synth(44100.0);
  CaptureLog log;
  synth.init();
  EXPECT_EQ(log.records().at(0), (LogRecord{Level::Info, "tovek::core", "initing core state"}));
  log.clear();
  synth.set_sample_rate(48000.0);
  // A rate change logs the same reset line as the voice-count parameters.
  EXPECT_EQ(log.records().at(0), (LogRecord{Level::Info, "tovek::core", "resetting core state"}));
  log.clear();
  synth.get_param(Param::of_voice(VoiceParam::env_stage(1, AdsrStage::R)));
  synth.get_param(Param::volume());
  EXPECT_EQ(log.records(), (std::vector<LogRecord>{{Level::Info, "tovek::synth", "getting param Voice(EnvStage(1, R))"},
                                                   {Level::Info, "tovek::synth", "getting param Volume"}}));
}

TEST(Synth, NotesBeyondTheFrequencyTableAreIgnored) {
  auto synth = configured_synth();
  CaptureLog log;
  synth->hold_note(128, 100);
  synth->hold_note(255, 100);
  // Notes past 127 are logged by the synth but never reach the core: no core line, nothing held or
  // waiting, and silence.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"synth holding note 128", "synth holding note 255"}));
  EXPECT_EQ(synth->core.storage.held, 0);
  EXPECT_EQ(synth->core.storage.waiting.len, 0);
  EXPECT_EQ(synth->render(), 0.0);
}

}  // namespace
}  // namespace tovek
