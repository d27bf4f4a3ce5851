#pragma once
// One sample of the voices of a stack. A voice's sample is a fixed sequence of steps
// (modulation and pitch, oscillator 0, oscillator 1, sub-oscillator, noise, filter, amplifier);
// several unison voices take each step in turn, all voices before the next step. Every voice
// still does exactly its own arithmetic in its own order: the voices share no state but the
// noise generator, which is drawn in voice order as before. Taking the steps across voices
// keeps the settings in registers and lets unison voices reuse what they would compute alike
// (UnisonShare); a lone voice takes its steps directly.
#include <cstdint>

#include "quorlin_dsp/util/rng.hpp"
#include "voice/osc.hpp"
#include "voice/unison_share.hpp"
#include "voice/voice.hpp"
#include "voice/voice_params.hpp"

namespace tovek {

struct VoiceBatch {
  static constexpr int MAX = UnisonShare::MAX;

  // Renders voices [0, count), count <= MAX, and calls after(i, out) for each voice in order
  // right after its sample is complete, so that per-voice work of the caller keeps its place.
  template <typename After>
  static void render(Voice* voices, int count, const VoiceParams& p, quorlin_dsp::Rng& rng, PoolShare& pool,
                     After&& after) {
    if (count > MAX) count = MAX;  // the stage arrays' size; a stack holds no more voices
    if (count == 1) {
      after(0, render_one(voices[0], p, rng, pool));
      return;
    }
    UnisonShare share;
    Lane lanes[MAX];  // the voices still sounding after their modulator tick, in order
    bool sounding[MAX];
    int n = 0;
    for (int i = 0; i < count; ++i) {
      Voice& v = voices[i];
      sounding[i] = v.active && begin(lanes[n], v, share.tick_modulators(v.mods, p, pool), p);
      if (sounding[i]) ++n;
    }

    const Levels level(p);
    if (level.osc0_runs) {
      with_shapes(p.osc[0].shapes, [&](auto shapes) {
        for (int k = 0; k < n; ++k) osc0(lanes[k], p, level, shapes, pool.osc_exp2[0]);
      });
    }
    if (level.mix[1] > 0.0) {
      with_shapes(p.osc[1].shapes, [&](auto shapes) {
        for (int k = 0; k < n; ++k) osc1(lanes[k], p, level, shapes, pool.osc_exp2[1]);
      });
    }
    if (level.mix[2] > 0.0) {
      for (int k = 0; k < n; ++k) sub(lanes[k], level);
    }
    if (level.mix[3] > 0.0) {
      for (int k = 0; k < n; ++k) noise(lanes[k], level, rng);
    }
    // The filter coefficients of all voices first: their tangents do not wait for each other.
    for (int k = 0; k < n; ++k) lanes[k].v->lpf.update_coefs(p.lpf, lanes[k].mod->lpf);
    for (int k = 0; k < n; ++k) lanes[k].sum = lanes[k].v->lpf.filter(p.lpf, lanes[k].sum * 0.25);

    int k = 0;
    for (int i = 0; i < count; ++i) after(i, sounding[i] ? amplify(lanes[k++]) : 0.0);
  }

  // The same steps for one voice.
  static double render_one(Voice& v, const VoiceParams& p, quorlin_dsp::Rng& rng, PoolShare& pool) {
    if (!v.active) return 0.0;
    const VoiceMod mod = VoiceMod::from(p, pool.tick_modulators(v.mods, p.mods));
    Lane lane;
    if (!begin(lane, v, mod, p)) return 0.0;
    const Levels level(p);
    if (level.osc0_runs) osc0(lane, p, level, p.osc[0].shapes, pool.osc_exp2[0]);
    if (level.mix[1] > 0.0) osc1(lane, p, level, p.osc[1].shapes, pool.osc_exp2[1]);
    if (level.mix[2] > 0.0) sub(lane, level);
    if (level.mix[3] > 0.0) noise(lane, level, rng);
    lane.sum = v.lpf.tick(p.lpf, mod.lpf, lane.sum * 0.25);
    return amplify(lane);
  }

 private:
  // What a voice carries from step to step.
  struct Lane {
    Voice* v;
    const VoiceMod* mod;
    double base;   // pitch, cycles per sample
    double sum;    // the sources so far
    bool wrapped;  // oscillator 0 wrapped, for hard sync
  };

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

  template <typename Shapes, typename Exp2>
  static void osc0(Lane& l, const VoiceParams& p, const Levels& level, Shapes shapes, Exp2&& exp2) {
    Voice& v = *l.v;
    const double before = v.osc[0].current_phase();
    const double y0 = v.osc[0].tick_shapes(p.osc[0], shapes, l.mod->osc[0], l.base, exp2);
    // + 0.0 is the empty sum this term is added to: a product of -0.0 becomes +0.0.
    if (!v.latched || zero_crossing_gate(v.zero_crossings[0], y0)) l.sum = y0 * mix_weight(level.mix[0], v.dev.mix[0]) + 0.0;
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

  static void noise(Lane& l, const Levels& level, quorlin_dsp::Rng& rng) {
    const double r = rng.next_f64();
    l.sum = l.sum + (r - 0.5) * mix_weight(level.mix[3], l.v->dev.mix[3]);
  }

  // Amplifier and the latched fade, on the filtered sum.
  static double amplify(Lane& l) {
    Voice& v = *l.v;
    const double gain = v.fast_release_on ? v.declick : 1.0;
    const double out = gain * ((l.mod->amp * l.sum) * l.mod->m.env[0]);
    if (v.latched) {
      const double d = v.declick - DECLICK_STEP;
      v.declick = d > 0.0 ? d : 0.0;
      if (v.declick == 0.0 || out == 0.0) return v.finish_after_latch();
    }
    return out;
  }

  // Calls f with the oscillator's waveform set, as a compile-time constant for the sets the
  // table's defaults and common patches use.
  template <typename F>
  static void with_shapes(quorlin_dsp::WaveSet shapes, F&& f) {
    switch (shapes.shapes) {
      case 7: f(quorlin_dsp::FixedWaveSet<7>{}); break;  // triangle, pulse, saw
      case 4: f(quorlin_dsp::FixedWaveSet<4>{}); break;  // saw
      default: f(shapes); break;
    }
  }
};

double Voice::render(const VoiceParams& p, quorlin_dsp::Rng& rng) {
  PoolShare pool;
  return VoiceBatch::render_one(*this, p, rng, pool);
}

}  // namespace tovek
