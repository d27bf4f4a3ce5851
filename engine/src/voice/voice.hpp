#pragma once
// One sounding copy of a note: two oscillators, a sub-oscillator, noise, the four-pole
// low-pass, the modulation sources, glide, its random deviations and the fast release.
#include <cmath>
#include <cstdint>

#include "quorlin_dsp/pitch/glide.hpp"
#include "quorlin_dsp/util/rng.hpp"
#include "quorlin_dsp/wave/phasor.hpp"
#include "voice/deviation.hpp"
#include "voice/lpf.hpp"
#include "voice/modulators.hpp"
#include "voice/osc.hpp"
#include "voice/transpose_cache.hpp"
#include "voice/voice_params.hpp"

namespace tovek {

// The fast release fades by this much per sample whatever the rate: 441 samples from 1.0.
inline constexpr double DECLICK_STEP = 0.002268;
// Zero crossings each tone source may still show once a fast release has started.
inline constexpr std::int8_t FAST_RELEASE_CROSSINGS = 10;

// A source's weight in one voice. A level of exactly 0 silences the source in every voice
// whatever the deviation; a small level may be silenced in some voices only.
inline double mix_weight(double level, double deviation) {
  if (level == 0.0) return 0.0;
  const double w = level + deviation;
  return w > 0.0 ? w : 0.0;
}

// While a voice is latched, whether a tone source's output y still counts. The counter holds
// the crossings the source may still make, signed like its last output; a source stops at a
// zero crossing rather than mid-swing, and the sample that uses up the count still sounds.
inline bool zero_crossing_gate(std::int8_t& counter, double y) {
  if (counter == 0) return false;
  const bool negative = std::signbit(y);
  if (y == 0.0 || (negative ? counter > 0 : counter < 0)) {
    const int left = (counter < 0 ? -counter : counter) - 1;
    counter = static_cast<std::int8_t>(negative ? -left : left);
  }
  return true;
}

struct Voice {
  Osc osc[2];
  Modulators mods;
  quorlin_dsp::GlideState glide;
  quorlin_dsp::Phasor sub;
  Lpf lpf;
  Deviation dev;
  double declick = 0.0;
  std::int8_t zero_crossings[3] = {0, 0, 0};  // oscillator 0, oscillator 1, sub-oscillator
  bool active = false;
  bool fast_release_on = false;  // the output is scaled by declick
  bool latched = false;          // declick falls and the crossing counters run
  TransposeCache master_pitch;

  // One sample; an inactive voice returns 0.0 and changes nothing.
  inline double render(const VoiceParams& p, quorlin_dsp::Rng& rng);

  void note_on(const VoiceParams& p, bool from_silence, std::uint8_t note, std::uint8_t vel, double freq);
  void release(const VoiceParams& p);
  void fast_release();
  void randomise(quorlin_dsp::Rng& rng);
  void reset();

 private:
  friend struct VoiceSteps;

  double finish_after_latch();
};

}  // namespace tovek

// Voice::render takes the steps of a voice one after the other.
#include "voice/voice_steps.hpp"  // IWYU pragma: export
