/*
 * Tests the C handle functions over a Synth. Each Handle starts a synth the way the plugin does
 * and destroys it on scope exit, so every case starts fresh. The cases cover how host doubles
 * convert per entry kind, non-finite reals, index bounds, the float and double render paths, and
 * lifecycle logging. They also cover sample-rate checks, per-voice pitch deviation, and extreme
 * host input that must still render finite samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "plugin_start.hpp"
#include "aspik/handle.hpp"
#include "test_support.hpp"
#include "tovek/engine.h"

namespace tovek {
namespace {

using quorlin_dsp::log::Level;
using quorlin_dsp::testing::CaptureLog;
using quorlin_dsp::testing::fatal_message;
using testing::start_like_the_plugin;
using Texts = std::vector<std::string>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Table indexes used below.
constexpr uint32_t MAX_POLY = 0, UNISON = 1, VOLUME = 3, MASTER_OCTAVE = 5, GLIDE_FROM_SILENCE = 9, OSC0_OCTAVE = 69,
                   LPF_CUTOFF = 40, OSC_SYNC = 71;

struct Handle {
  SynthHandle h = start_like_the_plugin();
  ~Handle() { synth_destroy(h); }
  // The instance behind the handle, for looking inside.
  Synth& synth() const { return *h; }
};

// Integer entries truncate toward zero and clamp to their type: max poly 3.9 gives 3, 300 gives
// 255, and -3 or NaN give 0. Octave -1.5 gives -1, and -1000 gives -128. Switches are on only
// above zero, so 0, -0, -1 and NaN are off while the smallest denormal is on. Reals pass through
// even past the table maximum, such as cutoff 25000.
TEST(SynthHandle, HostValuesConvertByTheKindOfTheEntry) {
  struct Case {
    uint32_t index;
    double set;
    double get;
  } cases[] = {
      // clang-format off
      {MAX_POLY, 3.9, 3.0},          {UNISON, 8.99, 8.0},          {MAX_POLY, 200.0, 200.0},
      {MAX_POLY, 300.0, 255.0},      {MAX_POLY, -3.0, 0.0},        {MAX_POLY, NaN, 0.0},
      {MASTER_OCTAVE, -1.5, -1.0},   {MASTER_OCTAVE, 0.9, 0.0},    {MASTER_OCTAVE, NaN, 0.0},
      {MASTER_OCTAVE, -1.0, -1.0},   {OSC0_OCTAVE, -1000.0, -128.0},
      {GLIDE_FROM_SILENCE, 0.0, 0.0}, {GLIDE_FROM_SILENCE, -0.0, 0.0}, {GLIDE_FROM_SILENCE, -1.0, 0.0},
      {GLIDE_FROM_SILENCE, NaN, 0.0}, {GLIDE_FROM_SILENCE, 0.5, 1.0},
      {GLIDE_FROM_SILENCE, std::numeric_limits<double>::denorm_min(), 1.0},
      {VOLUME, 2.0, 2.0},            {LPF_CUTOFF, 25000.0, 25000.0},
      // clang-format on
  };
  for (const auto& c : cases) {
    Handle s;
    // Accepted even when the value had to be truncated or clamped.
    EXPECT_TRUE(synth_set_param(s.h, c.index, c.set));
    EXPECT_EQ(synth_get_param(s.h, c.index), c.get) << c.index << " " << c.set;
  }
}

TEST(SynthHandle, NonFiniteRealsLeaveTheParameterAsItWas) {
  for (uint32_t index : {VOLUME, LPF_CUTOFF, 2u, 47u, 57u}) {
    Handle s;
    // Each index starts at 0.25, so the check below shows NaN and both infinities are accepted but
    // change nothing.
    synth_set_param(s.h, index, 0.25);
    for (double bad : {NaN, Inf, -Inf}) {
      EXPECT_TRUE(synth_set_param(s.h, index, bad));
      EXPECT_EQ(synth_get_param(s.h, index), 0.25) << index << " " << bad;
    }
  }
}

TEST(SynthHandle, EveryTableIndexIsAcceptedAndNoOther) {
  Handle s;
  // Writing back what get returned must be accepted for every table index.
  for (uint32_t i = 0; i < 73; ++i) EXPECT_TRUE(synth_set_param(s.h, i, synth_get_param(s.h, i))) << i;
  EXPECT_EQ(fatal_message([&] { synth_set_param(s.h, 73, 0.0); }),
            "index out of bounds: the len is 73 but the index is 73");
  // The largest uint32 shows the message prints the full unsigned index.
  EXPECT_EQ(fatal_message([&] { synth_get_param(s.h, 4294967295u); }),
            "index out of bounds: the len is 73 but the index is 4294967295");
}

// The same held note on two handles: every float sample must equal the double sample narrowed, so
// both calls advance one identical sample.
TEST(SynthHandle, BothRenderFunctionsAdvanceBySameSample) {
  Handle a, b;
  for (auto* s : {&a, &b}) synth_hold_note(s->h, 64, 100);
  for (int i = 0; i < 500; ++i) {
    const float narrow = synth_render(a.h);
    const double wide = synth_render_f64(b.h);
    ASSERT_EQ(narrow, static_cast<float>(wide)) << i;
  }
}

TEST(SynthHandle, LifecycleRecords) {
  CaptureLog log;
  // Creation alone logs nothing; init writes the first and last texts checked below.
  SynthHandle h = synth_create();
  EXPECT_TRUE(log.records().empty());
  synth_init(h);
  EXPECT_EQ(log.records().front().target, "tovek::aspik");
  EXPECT_EQ(log.texts().front(), "initing synth object");
  EXPECT_EQ(log.texts().back(), "inited synth object");
  log.clear();
  synth_set_sample_rate(h, 48000.0f);
  synth_set_sample_rate(h, 44100.5f);
  // Each rate change logs three records, including a core state reset, and a fractional rate
  // prints as given.
  EXPECT_EQ(log.texts(), (Texts{"setting sample rate to 48000", "resetting core state", "set sample rate",
                                "setting sample rate to 44100.5", "resetting core state", "set sample rate"}));
  log.clear();
  synth_destroy(h);
  EXPECT_EQ(log.texts(), (Texts{"destroying synth object"}));
}

TEST(SynthHandle, UnusableSampleRatesKeepTheClock) {
  Handle s;
  synth_set_sample_rate(s.h, 48000.0f);
  // Zero, negative, NaN and infinite rates are ignored, leaving 48000, and rendering afterwards
  // stays finite.
  for (float bad : {0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    synth_set_sample_rate(s.h, bad);
    EXPECT_EQ(s.synth().clock.sample_rate, 48000.0) << bad;
  }
  synth_hold_note(s.h, 60, 100);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(std::isfinite(synth_render(s.h)));
}

// The first note on the default patch sounds at the pitch of stack 0, voice 0, deviations included.
TEST(SynthHandle, FirstNoteCarriesTheVoiceDeviations) {
  Handle s;
  synth_hold_note(s.h, 69, 100);
  for (int i = 0; i < 10; ++i) synth_render(s.h);
  const Voice& v = s.synth().core.storage.stacks[0].voices[0];
  // The pitch is in cycles per sample, so multiplying by 44100 gives Hz at this handle's rate.
  const double hz = v.osc[0].pitch.last_output_pitch * 44100.0;
  // Note 69 is 440 Hz; the voice's deviations move it to about 439.82, never exactly 440.
  EXPECT_NEAR(hz, 439.82, 0.005);
  EXPECT_NE(hz, 440.0);
}

// Host data of any kind renders finite samples without a stop.
TEST(SynthHandle, HostileInputRendersFiniteSamples) {
  // Includes note numbers above 127, unison 0 and 9, max poly 200, velocities 255 and 0, and a
  // cutoff of 1e9.
  struct Case {
    const char* name;
    std::function<void(SynthHandle)> play;
  } cases[] = {
      // clang-format off
      {"200 note-ons at max poly 1",
       [](SynthHandle h) {
         synth_set_param(h, MAX_POLY, 1.0);
         for (int i = 0; i < 200; ++i) synth_hold_note(h, static_cast<uint8_t>(i % 128), 100);
       }},
      {"notes 128 and 255",
       [](SynthHandle h) {
         synth_hold_note(h, 128, 100);
         synth_hold_note(h, 255, 100);
         synth_hold_note(h, 60, 100);
         synth_release_note(h, 128);
         synth_release_note(h, 255);
       }},
      {"unison 0",
       [](SynthHandle h) {
         synth_set_param(h, UNISON, 0.0);
         synth_hold_note(h, 60, 100);
       }},
      {"unison 9",
       [](SynthHandle h) {
         synth_set_param(h, UNISON, 9.0);
         synth_hold_note(h, 60, 100);
       }},
      {"max poly 200",
       [](SynthHandle h) {
         synth_set_param(h, MAX_POLY, 200.0);
         synth_set_param(h, UNISON, 8.0);
         for (int i = 0; i < 40; ++i) synth_hold_note(h, static_cast<uint8_t>(30 + i), 100);
       }},
      {"velocity 127", [](SynthHandle h) { synth_hold_note(h, 60, 127); }},
      {"sync and extreme values",
       [](SynthHandle h) {
         synth_set_param(h, OSC_SYNC, 1.0);
         synth_set_param(h, LPF_CUTOFF, 1e9);
         synth_set_param(h, 2, -50.0);
         synth_hold_note(h, 127, 255);
         synth_hold_note(h, 0, 0);
       }},
      // clang-format on
  };
  for (const auto& c : cases) {
    Handle s;
    c.play(s.h);
    int non_finite = 0;
    // Non-finite samples are counted rather than asserted, so each case reports one total across
    // held, released and tail samples.
    for (int i = 0; i < 20000; ++i) non_finite += !std::isfinite(synth_render(s.h));
    // Releases every uint8 note number, out-of-range ones included, then renders the release
    // tails.
    for (int n = 0; n < 256; ++n) synth_release_note(s.h, static_cast<uint8_t>(n));
    for (int i = 0; i < 2000; ++i) non_finite += !std::isfinite(synth_render(s.h));
    EXPECT_EQ(non_finite, 0) << c.name;
  }
}

}  // namespace
}  // namespace tovek
