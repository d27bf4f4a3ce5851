#pragma once
// One voice's sample as a fixed sequence of steps: modulation and pitch, oscillator 0,
// oscillator 1, sub-oscillator, noise, filter, amplifier. Voice::render takes them one after
// the other and is the reference for the pool's batched render (voice_lanes.hpp), which takes
// them here too for the voices it does not batch.
#include "quorlin_dsp/util/rng.hpp"
#include "voice/mod_share.hpp"
#include "voice/osc.hpp"
#include "voice/voice.hpp"
#include "voice/voice_params.hpp"

namespace tovek {

struct VoiceSteps {
  // What a voice carries from step to step.
  struct Lane {
    Voice* v;
    const VoiceMod* mod;
    NoteMod note;
    double base;   // pitch, cycles per sample
    double sum;    // the sources so far
    bool wrapped;  // oscillator 0 wrapped, for hard sync
  };

  // Which steps run: the same for every voice under one set of parameters.
  struct Levels {
    double mix[4];
    bool osc0_runs;  // it sounds, or oscillator 1 needs its pitch or its wraps
    bool sync;
    bool link;
    explicit Levels(const VoiceParams& p)
        : mix{p.mix[0], p.mix[1], p.mix[2], p.mix[3]},
          osc0_runs(p.osc[1].link || p.mix[0] > 0.0 || p.sync),
          sync(p.sync),
          link(p.osc[1].link) {}
  };

  // After the modulator tick: a voice whose amplitude envelope has finished falls silent,
  // any other gets its pitch. Returns whether the voice sounds on.
  static bool begin(Lane& l, Voice& v, const VoiceMod& mod, const VoiceParams& p) {
    if (v.mods.env[0].is_finished()) {
      v.active = false;
      v.declick = 0.0;
      return false;
    }
    l.v = &v;
    l.mod = &mod;
    l.base = v.master_pitch.apply(v.glide.tick(p.glide), p.pitch);
    l.sum = 0.0;
    l.wrapped = false;
    return true;
  }

  // The steps after begin, with the noise draw r taken beforehand (unused without noise).
  static double sources_to_output(Lane& l, const VoiceParams& p, const Levels& level, double r, Exp2Memo (&exp2)[2]) {
    l.note = NoteMod::from(p, l.v->mods.kbd, l.v->mods.vel);
    if (level.osc0_runs) osc0(l, p, level, p.osc[0].shapes, exp2[0]);
    if (level.mix[1] > 0.0) osc1(l, p, level, p.osc[1].shapes, exp2[1]);
    if (level.mix[2] > 0.0) sub(l, level);
    if (level.mix[3] > 0.0) noise(l, level, r);
    l.sum = l.v->lpf.tick(p.lpf, l.note.lpf(*l.mod), l.sum * 0.25);
    return amplify(l);
  }

  template <typename Shapes, typename Exp2>
  static void osc0(Lane& l, const VoiceParams& p, const Levels& level, Shapes shapes, Exp2&& exp2) {
    Voice& v = *l.v;
    const double before = v.osc[0].current_phase();
    const double y0 = v.osc[0].tick_shapes(p.osc[0], shapes, l.mod->osc[0], l.base, exp2);
    // + 0.0 is the empty sum this term is added to: a product of -0.0 becomes +0.0.
    if (!v.latched || zero_crossing_gate(v.zero_crossings[0], y0))
      l.sum = y0 * mix_weight(level.mix[0], v.dev.mix[0]) + 0.0;
    if (level.sync) l.wrapped = before > v.osc[0].current_phase();
  }

  template <typename Shapes, typename Exp2>
  static void osc1(Lane& l, const VoiceParams& p, const Levels& level, Shapes shapes, Exp2&& exp2) {
    Voice& v = *l.v;
    const double in = level.link ? v.osc[0].last_pitch() : l.base;
    if (l.wrapped) v.osc[1].reset();
    const double y1 = v.osc[1].tick_shapes(p.osc[1], shapes, l.mod->osc[1], in, exp2);
    if (!v.latched || zero_crossing_gate(v.zero_crossings[1], y1)) {
      l.sum = l.sum + y1 * mix_weight(level.mix[1], v.dev.mix[1]);
    }
  }

  static void sub(Lane& l, const Levels& level) {
    Voice& v = *l.v;
    const double ys = sub_osc_tick(v.sub, l.base);
    if (!v.latched || zero_crossing_gate(v.zero_crossings[2], ys)) {
      l.sum = l.sum + ys * mix_weight(level.mix[2], v.dev.mix[2]);
    }
  }

  static void noise(Lane& l, const Levels& level, double r) {
    l.sum = l.sum + (r - 0.5) * mix_weight(level.mix[3], l.v->dev.mix[3]);
  }

  // Amplifier and the latched fade, on the filtered sum.
  static double amplify(Lane& l) {
    Voice& v = *l.v;
    const double gain = v.fast_release_on ? v.declick : 1.0;
    const double out = gain * ((l.note.amp * l.sum) * l.mod->m.env[0]);
    if (v.latched) {
      const double d = v.declick - DECLICK_STEP;
      v.declick = d > 0.0 ? d : 0.0;
      if (v.declick == 0.0 || out == 0.0) return v.finish_after_latch();
    }
    return out;
  }
};

double Voice::render(const VoiceParams& p, quorlin_dsp::Rng& rng) {
  if (!active) return 0.0;
  const VoiceMod mod = VoiceMod::from(p, mods.tick(p.mods));
  VoiceSteps::Lane lane;
  if (!VoiceSteps::begin(lane, *this, mod, p)) return 0.0;
  const VoiceSteps::Levels level(p);
  // The generator is drawn only with noise playing.
  const double r = level.mix[3] > 0.0 ? rng.next_f64() : 0.0;
  Exp2Memo exp2[2];
  return VoiceSteps::sources_to_output(lane, p, level, r, exp2);
}

}  // namespace tovek
