// Short notes on a key whose last note is still releasing, as drum pads and sequencers send
// them: the key's stack fades its old voices out before the new note starts, and the new note
// must keep the length its key was held, whether its note-off comes during that fade or after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../aspik_handle/plugin_start.hpp"
#include "tovek/engine.h"

namespace {

constexpr std::uint8_t C4 = 60;
constexpr std::uint8_t VEL = 110;
// The fade of a stolen stack is 441 samples long at every rate.
constexpr int FADE = 441;

struct Setting {
  double rate;
  bool retrigger;
  int unison;
  double attack_ms;
};

std::string describe(const Setting& s) {
  return std::to_string(static_cast<int>(s.rate)) + " Hz, env0 retrigger " + (s.retrigger ? "on" : "off") +
         ", unison " + std::to_string(s.unison) + ", attack " + std::to_string(static_cast<int>(s.attack_ms)) + " ms";
}

int samples(const Setting& s, double ms) { return static_cast<int>(std::lround(s.rate * ms / 1000.0)); }

// The drum-pad patch: a quick decay to a low sustain and a long release.
SynthHandle start(const Setting& s) {
  SynthHandle synth = tovek::testing::start_like_the_plugin(static_cast<float>(s.rate));
  tovek::testing::set_param(synth, "unison", s.unison);
  tovek::testing::set_param(synth, "env0 attack", s.attack_ms / 1000.0);
  tovek::testing::set_param(synth, "env0 decay", 0.3);
  tovek::testing::set_param(synth, "env0 sustain", 0.3);
  tovek::testing::set_param(synth, "env0 release", 1.0);
  tovek::testing::set_param(synth, "env0 retrigger", s.retrigger ? 1.0 : 0.0);
  return synth;
}

// The first C4 is held 20 ms and releasing when C4 is struck again at 40 ms; the second C4 is
// held `length` samples. Renders until 20 ms after the release of a note held twice the fade.
std::vector<double> play(const Setting& s, int length) {
  SynthHandle synth = start(s);
  const int first_off = samples(s, 20.0);
  const int strike = samples(s, 40.0);
  std::vector<double> out;
  const int total = strike + 3 * FADE + samples(s, 20.0);
  for (int i = 0; i < total; ++i) {
    if (i == 0) synth_hold_note(synth, C4, VEL);
    if (i == first_off) synth_release_note(synth, C4);
    if (i == strike) synth_hold_note(synth, C4, VEL);
    if (i == strike + length) synth_release_note(synth, C4);
    out.push_back(synth_render_f64(synth));
  }
  synth_destroy(synth);
  return out;
}

double peak(const std::vector<double>& x, std::size_t from, std::size_t to = SIZE_MAX) {
  double p = 0.0;
  for (std::size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, std::fabs(x[i]));
  return p;
}

// The peak of C4 struck from silence and held `length` samples, over as long as play renders
// after the fade.
double peak_from_silence(const Setting& s, int length) {
  SynthHandle synth = start(s);
  std::vector<double> out;
  for (int i = 0; i < 2 * FADE + samples(s, 20.0); ++i) {
    if (i == 0) synth_hold_note(synth, C4, VEL);
    if (i == length) synth_release_note(synth, C4);
    out.push_back(synth_render_f64(synth));
  }
  synth_destroy(synth);
  return peak(out, 0);
}

// The sample rate.
class ShortNote : public ::testing::TestWithParam<double> {};

// Every strike is heard however long its note, and the old note's fade goes on to its end. The
// output is that of the same strike held for 200 ms until the new note starts, and after that
// for as long as its key was down: the new note starts when the fade ends and is released as
// long after as its key was held. Its hit, against the same note struck from silence, is as
// loud as the hit of a long note is against a long note from silence.
TEST_P(ShortNote, OnAReleasingKeyIsHeardAndTheFadeIsNotCut) {
  for (bool retrigger : {false, true}) {
    for (int unison : {1, 3}) {
      for (double attack_ms : {0.0, 5.0, 20.0}) {
        const Setting s{GetParam(), retrigger, unison, attack_ms};
        const std::size_t strike = static_cast<std::size_t>(samples(s, 40.0));
        const std::size_t started = strike + FADE;
        const int long_note = samples(s, 200.0);
        const std::vector<double> held = play(s, long_note);
        const double held_peak = peak(held, strike);
        ASSERT_GT(held_peak, 0.3) << describe(s);
        const double long_hit = peak(held, started) / peak_from_silence(s, long_note);
        std::vector<int> lengths{FADE - 1, FADE, FADE + 1, 2 * FADE};
        for (double ms : {0.0, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0, 10.0, 15.0, 20.0}) lengths.push_back(samples(s, ms));
        for (int length : lengths) {
          const std::string what = describe(s) + ", note of " + std::to_string(length) + " samples";
          const std::vector<double> out = play(s, length);
          // The note's last held sample, counted from the strike: the release follows it.
          const auto same_until = static_cast<std::ptrdiff_t>(started) + length + 1;
          const auto differ = std::mismatch(out.begin(), out.begin() + same_until, held.begin());
          EXPECT_EQ(differ.first - out.begin(), same_until) << what;
          const double note_peak = peak(out, strike);
          EXPECT_LE(note_peak, 1.5 * held_peak) << what;
          // With an attack a short note is quieter than a long one, as it is from silence.
          if (attack_ms == 0.0) {
            EXPECT_GE(note_peak, 0.8 * held_peak) << what;
          }
          // A note of one sample is all transient: its level says nothing of its length.
          if (length == 0) continue;
          const double hit = peak(out, started) / peak_from_silence(s, length);
          EXPECT_GE(hit, 0.8 * long_hit) << what;
        }
      }
    }
  }
}

// A sequencer's notes a little shorter than their steps: each note waits for the fade of the one
// before and its release waits as long, so the next strike comes while that release waits. It
// is a strike of its own, as loud as when the gap between the notes is longer than the fade.
TEST_P(ShortNote, StruckAgainWhileTheReleaseWaitsIsHeard) {
  for (bool retrigger : {false, true}) {
    const Setting s{GetParam(), retrigger, 1, 5.0};
    const auto step = static_cast<std::size_t>(samples(s, 250.0));
    auto hits = [&s, step](std::size_t gap) {
      SynthHandle synth = start(s);
      std::vector<double> out;
      for (std::size_t i = 0; i < 6 * step; ++i) {
        if (i % step == 0) synth_hold_note(synth, C4, VEL);
        if (i % step == step - gap) synth_release_note(synth, C4);
        out.push_back(synth_render_f64(synth));
      }
      synth_destroy(synth);
      // Each re-struck note, from where it starts to the next strike.
      std::vector<double> peaks;
      for (std::size_t k = 1; k < 6; ++k) peaks.push_back(peak(out, k * step + FADE, (k + 1) * step));
      return peaks;
    };
    const std::vector<double> apart = hits(2 * FADE);
    const std::vector<double> close = hits(FADE / 2);
    for (std::size_t k = 0; k < close.size(); ++k) {
      EXPECT_GE(close[k], 0.8 * apart[k]) << describe(s) << ", strike " << k + 2;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, ShortNote, ::testing::Values(8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0),
                         [](const auto& testInfo) { return std::to_string(static_cast<int>(testInfo.param)) + "Hz"; });

}  // namespace
