// Ordinary settings, each in its range as a musician sets it, that once made one voice play
// far louder than its mix allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "../aspik_handle/plugin_start.hpp"
#include "tovek/engine.h"

namespace {

void set(SynthHandle synth, const std::string& name, double value) {
  tovek::testing::set_param(synth, name.c_str(), value);
}

// One voice of the default patch: two oscillators of three shapes, each at most
// 1 + 0.7 + 0.6 = 2.3, and the sub-oscillator (1), every level 1 plus at most 0.1 of deviation;
// a quarter of that sum, 1.54, enters the low-pass, which without resonance gains at most 2.61
// (its impulse response's summed magnitude, cutoff at half the rate); velocity 127 at the
// default sensitivity gives a factor 1.5; master volume 1.
constexpr double kOneVoiceBound = (2.3 * 1.1 * 2.0 + 1.1) * 0.25 * 2.61 * 1.5;

struct Case {
  int osc;
  int lfo;
  bool tri, sine;
  double amount;
  std::uint8_t note;
  double rate;
};

std::string describe(const Case& c) {
  return "osc" + std::to_string(c.osc) + " tone by lfo" + std::to_string(c.lfo) + (c.tri ? " tri" : "") +
         (c.sine ? " sine" : "") + " amount " + std::to_string(c.amount) + ", note " + std::to_string(c.note) + " at " +
         std::to_string(static_cast<int>(c.rate)) + " Hz";
}

double peak_of(SynthHandle synth, int samples) {
  double peak = 0.0;
  for (int i = 0; i < samples; ++i) {
    const double y = synth_render(synth);
    if (!(std::fabs(y) <= peak)) peak = std::fabs(y);  // NaN sticks
  }
  return peak;
}

double peak_of(const Case& c) {
  SynthHandle synth = tovek::testing::start_like_the_plugin(static_cast<float>(c.rate));
  const std::string osc = "osc" + std::to_string(c.osc);
  const std::string lfo = "lfo" + std::to_string(c.lfo);
  set(synth, "master volume", 1.0);
  set(synth, osc + " tone", 1.0);
  set(synth, osc + " tone " + lfo, c.amount);
  set(synth, lfo + " rate", 20.0);
  set(synth, lfo + " tri", c.tri ? 1.0 : 0.0);
  set(synth, lfo + " sine", c.sine ? 1.0 : 0.0);
  synth_hold_note(synth, c.note, 127);
  const double peak = peak_of(synth, static_cast<int>(c.rate * 0.1));  // two LFO cycles
  synth_destroy(synth);
  return peak;
}

// An LFO with both its shapes on swings up to twice as far as one shape, and with a full tone
// amount drives an oscillator's pulse width well past either end of the cycle.
TEST(OneVoicePeak, PulseWidthDrivenPastTheCycle) {
  for (int osc : {0, 1}) {
    for (int lfo : {0, 1}) {
      for (auto [tri, sine] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        for (double amount : {0.3, 1.0}) {
          for (std::uint8_t note : {std::uint8_t{10}, std::uint8_t{60}}) {
            for (double rate : {48000.0, 192000.0, 768000.0}) {
              const Case c{osc, lfo, tri, sine, amount, note, rate};
              EXPECT_LE(peak_of(c), kOneVoiceBound) << describe(c);
            }
          }
        }
      }
    }
  }
}

// At full velocity the default cutoff (16 kHz times 1.5) lies past half of these rates; hard
// sync and the octave up alias the oscillators to every frequency. The filter held at the top
// of the band once let its memory grow through a long note, and envelope 1 on the cutoff (no
// release time: it closes at once) played it at the note-off.
TEST(OneVoicePeak, CutoffClosingAfterALongNoteAtTheTopOfTheBand) {
  for (std::uint8_t note :
       {std::uint8_t{96}, std::uint8_t{108}, std::uint8_t{115}, std::uint8_t{120}, std::uint8_t{127}}) {
    for (double rate : {32000.0, 44100.0, 48000.0}) {
      SynthHandle synth = tovek::testing::start_like_the_plugin(static_cast<float>(rate));
      set(synth, "master volume", 1.0);
      set(synth, "osc sync", 1.0);
      set(synth, "osc0 octave", 1.0);
      synth_set_param(synth, 44, 1.0);  // cutoff by envelope 1
      synth_hold_note(synth, note, 127);
      double peak = peak_of(synth, static_cast<int>(rate * 3.0));
      synth_release_note(synth, note);
      peak = std::max(peak, peak_of(synth, static_cast<int>(rate * 0.05)));
      EXPECT_LE(peak, kOneVoiceBound) << "note " << int{note} << " at " << rate << " Hz";
      synth_destroy(synth);
    }
  }
}

}  // namespace
