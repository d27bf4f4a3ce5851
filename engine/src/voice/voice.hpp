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
#include "voice/unison_share.hpp"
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

  double render(const VoiceParams& p, quorlin_dsp::Rng& rng) {
    UnisonShare share;
    return render(p, rng, share);
  }
  // The same sample, reusing what another voice of the stack computed in it.
  inline double render(const VoiceParams& p, quorlin_dsp::Rng& rng, UnisonShare& share);

  void note_on(const VoiceParams& p, bool from_silence, std::uint8_t note, std::uint8_t vel, double freq);
  void release(const VoiceParams& p);
  void fast_release();
  void randomise(quorlin_dsp::Rng& rng);
  void reset();

 private:
  double weight(const VoiceParams& p, int i) const { return mix_weight(p.mix[i], dev.mix[i]); }

  double finish_after_latch();
};

double Voice::render(const VoiceParams& p, quorlin_dsp::Rng& rng, UnisonShare& share) {
  if (!active) return 0.0;

  const VoiceMod& vm = share.tick_modulators(mods, p);
  if (mods.env[0].is_finished()) {
    active = false;
    declick = 0.0;
    return 0.0;
  }

  const double base = master_pitch.apply(glide.tick(p.glide), p.pitch);

  double sum = 0.0;
  bool wrapped = false;
  if (p.osc[1].link || p.mix[0] > 0.0 || p.sync) {
    const double before = osc[0].current_phase();
    const double y0 = osc[0].tick(p.osc[0], vm.osc[0], base, share.osc_exp2[0]);
    if (!latched || zero_crossing_gate(zero_crossings[0], y0)) sum = y0 * weight(p, 0) + 0.0;
    if (p.sync) wrapped = before > osc[0].current_phase();
  }
  if (p.mix[1] > 0.0) {
    const double in = p.osc[1].link ? osc[0].last_pitch() : base;
    if (wrapped) osc[1].reset();
    const double y1 = osc[1].tick(p.osc[1], vm.osc[1], in, share.osc_exp2[1]);
    if (!latched || zero_crossing_gate(zero_crossings[1], y1)) sum = sum + y1 * weight(p, 1);
  }
  if (p.mix[2] > 0.0) {
    const double ys = sub_osc_tick(sub, base);
    if (!latched || zero_crossing_gate(zero_crossings[2], ys)) sum = sum + ys * weight(p, 2);
  }
  if (p.mix[3] > 0.0) {
    const double r = rng.next_f64();
    sum = sum + (r + (-0.5)) * weight(p, 3);
  }

  const double filtered = lpf.tick(p.lpf, vm.lpf, sum * 0.25);
  const double gain = fast_release_on ? declick : 1.0;
  const double out = gain * ((vm.amp * filtered) * vm.m.env[0]);

  if (latched) {
    const double d = declick + (-DECLICK_STEP);
    declick = d > 0.0 ? d : 0.0;
    if (declick == 0.0 || out == 0.0) return finish_after_latch();
  }
  return out;
}

}  // namespace tovek
