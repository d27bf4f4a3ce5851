// Short notes on a key whose last note is still releasing, as drum pads and sequencers send
// them: the key's stack fades its old voices out before the new note starts, and a note-off
// that comes during that fade must not lose the note or cut the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
};

std::string describe(const Setting& s) {
  return std::to_string(static_cast<int>(s.rate)) + " Hz, env0 retrigger " + (s.retrigger ? "on" : "off") +
         ", unison " + std::to_string(s.unison);
}

int samples(const Setting& s, double ms) { return static_cast<int>(std::lround(s.rate * ms / 1000.0)); }

// The first C4 is held 50 ms and releasing when C4 is struck again at 100 ms; the second C4 is
// held `length` samples. Renders the fade and 50 ms more.
std::vector<double> play(const Setting& s, int length) {
  SynthHandle synth = tovek::testing::start_like_the_plugin(static_cast<float>(s.rate));
  tovek::testing::set_param(synth, "unison", s.unison);
  tovek::testing::set_param(synth, "env0 decay", 0.3);
  tovek::testing::set_param(synth, "env0 sustain", 0.3);
  tovek::testing::set_param(synth, "env0 release", 1.0);
  tovek::testing::set_param(synth, "env0 retrigger", s.retrigger ? 1.0 : 0.0);
  const int first_off = samples(s, 50.0);
  const int strike = samples(s, 100.0);
  std::vector<double> out;
  const int total = strike + FADE + samples(s, 50.0);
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

double peak(const std::vector<double>& x, std::size_t from) {
  double p = 0.0;
  for (std::size_t i = from; i < x.size(); ++i) p = std::max(p, std::fabs(x[i]));
  return p;
}

// Every strike is heard however short its note, and the old note's fade goes on to its end. The
// output is that of the same strike held for 200 ms until the new note starts, and after that
// for as long as its key was down: a note released during the fade starts when it ends and
// keeps its length.
TEST(ShortNote, OnAReleasingKeyIsHeardAndTheFadeIsNotCut) {
  for (double rate : {8000.0, 44100.0, 48000.0, 96000.0, 192000.0}) {
    for (bool retrigger : {false, true}) {
      for (int unison : {1, 3}) {
        const Setting s{rate, retrigger, unison};
        const std::size_t strike = static_cast<std::size_t>(samples(s, 100.0));
        const std::vector<double> held = play(s, samples(s, 200.0));
        const double held_peak = peak(held, strike);
        ASSERT_GT(held_peak, 0.3) << describe(s);
        for (double ms : {0.0, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0, 10.0, 15.0, 20.0}) {
          const int length = samples(s, ms);
          const std::vector<double> out = play(s, length);
          // The note's last held sample, counted from the strike: the release follows it.
          const int last_held = length < FADE ? FADE + length : length;
          const auto same_until = static_cast<std::ptrdiff_t>(strike) + last_held + 1;
          const auto differ = std::mismatch(out.begin(), out.begin() + same_until, held.begin());
          EXPECT_EQ(differ.first - out.begin(), same_until) << describe(s) << ", note of " << ms << " ms";
          const double note_peak = peak(out, strike);
          EXPECT_GE(note_peak, 0.8 * held_peak) << describe(s) << ", note of " << ms << " ms";
          EXPECT_LE(note_peak, 1.5 * held_peak) << describe(s) << ", note of " << ms << " ms";
        }
      }
    }
  }
}

}  // namespace
