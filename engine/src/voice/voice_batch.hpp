#pragma once
// One sample of the voices of a stack, rendered in stages: each voice's modulation and pitch,
// then each sound source across the voices, then filter and amplifier voice by voice. Every
// voice still does exactly its own arithmetic in its own order: the voices share no state but
// the noise generator, which is drawn in voice order as before. The stages keep the settings
// in registers and let unison voices reuse what they would compute alike (UnisonShare).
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
  static void render(Voice* voices, int count, const VoiceParams& p, quorlin_dsp::Rng& rng, After&& after) {
    if (count > MAX) count = MAX;  // the stage arrays' size; a stack holds no more voices
    UnisonShare share;
    // The voices still sounding after their modulator tick, in order, with what they carry
    // from stage to stage.
    Voice* live[MAX] = {};
    const VoiceMod* vm[MAX] = {};
    double base[MAX] = {};
    double sum[MAX] = {};
    bool wrapped[MAX] = {};
    bool sounding[MAX];
    int n = 0;

    for (int i = 0; i < count; ++i) {
      Voice& v = voices[i];
      sounding[i] = false;
      if (!v.active) continue;
      const VoiceMod& mod = share.tick_modulators(v.mods, p);
      if (v.mods.env[0].is_finished()) {
        v.active = false;
        v.declick = 0.0;
        continue;
      }
      sounding[i] = true;
      live[n] = &v;
      vm[n] = &mod;
      base[n] = v.master_pitch.apply(v.glide.tick(p.glide), p.pitch);
      sum[n] = 0.0;
      wrapped[n] = false;
      ++n;
    }

    const double level[4] = {p.mix[0], p.mix[1], p.mix[2], p.mix[3]};
    if (p.osc[1].link || level[0] > 0.0 || p.sync) {
      const bool sync = p.sync;
      with_shapes(p.osc[0].shapes, [&](auto shapes) {
        for (int k = 0; k < n; ++k) {
          Voice& v = *live[k];
          const double before = v.osc[0].current_phase();
          const double y0 = v.osc[0].tick_shapes(p.osc[0], shapes, vm[k]->osc[0], base[k], share.osc_exp2[0]);
          if (!v.latched || zero_crossing_gate(v.zero_crossings[0], y0)) {
            sum[k] = y0 * mix_weight(level[0], v.dev.mix[0]) + 0.0;
          }
          if (sync) wrapped[k] = before > v.osc[0].current_phase();
        }
      });
    }
    if (level[1] > 0.0) {
      const bool link = p.osc[1].link;
      with_shapes(p.osc[1].shapes, [&](auto shapes) {
        for (int k = 0; k < n; ++k) {
          Voice& v = *live[k];
          const double in = link ? v.osc[0].last_pitch() : base[k];
          if (wrapped[k]) v.osc[1].reset();
          const double y1 = v.osc[1].tick_shapes(p.osc[1], shapes, vm[k]->osc[1], in, share.osc_exp2[1]);
          if (!v.latched || zero_crossing_gate(v.zero_crossings[1], y1)) {
            sum[k] = sum[k] + y1 * mix_weight(level[1], v.dev.mix[1]);
          }
        }
      });
    }
    if (level[2] > 0.0) {
      for (int k = 0; k < n; ++k) {
        Voice& v = *live[k];
        const double ys = sub_osc_tick(v.sub, base[k]);
        if (!v.latched || zero_crossing_gate(v.zero_crossings[2], ys)) {
          sum[k] = sum[k] + ys * mix_weight(level[2], v.dev.mix[2]);
        }
      }
    }
    if (level[3] > 0.0) {
      for (int k = 0; k < n; ++k) {
        const double r = rng.next_f64();
        sum[k] = sum[k] + (r + (-0.5)) * mix_weight(level[3], live[k]->dev.mix[3]);
      }
    }

    // The filter coefficients of all voices first: their tangents do not wait for each other.
    for (int k = 0; k < n; ++k) live[k]->lpf.update_coefs(p.lpf, vm[k]->lpf);
    for (int k = 0; k < n; ++k) sum[k] = live[k]->lpf.filter(p.lpf, sum[k] * 0.25);

    int k = 0;
    for (int i = 0; i < count; ++i) {
      double out = 0.0;
      if (sounding[i]) {
        out = amplify(*live[k], *vm[k], sum[k]);
        ++k;
      }
      after(i, out);
    }
  }

 private:
  // Calls f with the oscillator's waveform set, as a compile-time constant for the sets the
  // table's defaults and common patches use.
  template <typename F>
  static void with_shapes(quorlin_dsp::WaveSet shapes, F&& f) {
    switch (shapes.shapes) {
      case 7: f(quorlin_dsp::FixedWaveSet<7>{}); break;   // triangle, pulse, saw
      case 4: f(quorlin_dsp::FixedWaveSet<4>{}); break;   // saw
      default: f(shapes); break;
    }
  }

  // Amplifier and the latched fade of one voice.
  static double amplify(Voice& v, const VoiceMod& vm, double filtered) {
    const double gain = v.fast_release_on ? v.declick : 1.0;
    const double out = gain * ((vm.amp * filtered) * vm.m.env[0]);
    if (v.latched) {
      const double d = v.declick + (-DECLICK_STEP);
      v.declick = d > 0.0 ? d : 0.0;
      if (v.declick == 0.0 || out == 0.0) return v.finish_after_latch();
    }
    return out;
  }
};

double Voice::render(const VoiceParams& p, quorlin_dsp::Rng& rng) {
  double out = 0.0;
  VoiceBatch::render(this, 1, p, rng, [&out](int, double y) { out = y; });
  return out;
}

}  // namespace tovek
