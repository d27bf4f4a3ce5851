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
    UnisonShare share;
    const VoiceMod* vm[MAX];
    double base[MAX];
    double sum[MAX];
    bool wrapped[MAX];
    std::uint8_t live[MAX];  // voices still sounding after their modulator tick, in order
    int n = 0;

    for (int i = 0; i < count; ++i) {
      Voice& v = voices[i];
      if (!v.active) continue;
      vm[i] = &share.tick_modulators(v.mods, p);
      if (v.mods.env[0].is_finished()) {
        v.active = false;
        v.declick = 0.0;
        continue;
      }
      base[i] = v.master_pitch.apply(v.glide.tick(p.glide), p.pitch);
      sum[i] = 0.0;
      wrapped[i] = false;
      live[n++] = static_cast<std::uint8_t>(i);
    }

    if (p.osc[1].link || p.mix[0] > 0.0 || p.sync) {
      for (int k = 0; k < n; ++k) {
        const int i = live[k];
        Voice& v = voices[i];
        const double before = v.osc[0].current_phase();
        const double y0 = v.osc[0].tick(p.osc[0], vm[i]->osc[0], base[i], share.osc_exp2[0]);
        if (!v.latched || zero_crossing_gate(v.zero_crossings[0], y0)) sum[i] = y0 * v.weight(p, 0) + 0.0;
        if (p.sync) wrapped[i] = before > v.osc[0].current_phase();
      }
    }
    if (p.mix[1] > 0.0) {
      for (int k = 0; k < n; ++k) {
        const int i = live[k];
        Voice& v = voices[i];
        const double in = p.osc[1].link ? v.osc[0].last_pitch() : base[i];
        if (wrapped[i]) v.osc[1].reset();
        const double y1 = v.osc[1].tick(p.osc[1], vm[i]->osc[1], in, share.osc_exp2[1]);
        if (!v.latched || zero_crossing_gate(v.zero_crossings[1], y1)) sum[i] = sum[i] + y1 * v.weight(p, 1);
      }
    }
    if (p.mix[2] > 0.0) {
      for (int k = 0; k < n; ++k) {
        const int i = live[k];
        Voice& v = voices[i];
        const double ys = sub_osc_tick(v.sub, base[i]);
        if (!v.latched || zero_crossing_gate(v.zero_crossings[2], ys)) sum[i] = sum[i] + ys * v.weight(p, 2);
      }
    }
    if (p.mix[3] > 0.0) {
      for (int k = 0; k < n; ++k) {
        const int i = live[k];
        const double r = rng.next_f64();
        sum[i] = sum[i] + (r + (-0.5)) * voices[i].weight(p, 3);
      }
    }

    // The filter coefficients of all voices first: their tangents do not wait for each other.
    for (int k = 0; k < n; ++k) {
      const int i = live[k];
      voices[i].lpf.update_coefs(p.lpf, vm[i]->lpf);
    }
    for (int k = 0; k < n; ++k) {
      const int i = live[k];
      sum[i] = voices[i].lpf.filter(p.lpf, sum[i] * 0.25);
    }

    int k = 0;
    for (int i = 0; i < count; ++i) {
      double out = 0.0;
      if (k < n && live[k] == i) {
        ++k;
        out = amplify(voices[i], *vm[i], sum[i]);
      }
      after(i, out);
    }
  }

 private:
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
