#pragma once
// The sound-producing state of an engine instance: the voice pool, the output high-pass
// filter's memory and the random generator every voice draws its deviations from.
#include <cstdint>

#include "core/hpf_fade.hpp"
#include "quorlin_dsp/filter/svf.hpp"
#include "quorlin_dsp/util/rng.hpp"
#include "storage/voice_storage.hpp"
#include "synth/synth_params.hpp"
#include "util/filter_angle.hpp"

namespace tovek {

struct Core {
  quorlin_dsp::SvfCoef hpf_coef{};
  quorlin_dsp::SvfState hpf_state{};
  HpfFade hpf_fade{};
  VoiceStorage storage{};
  quorlin_dsp::Rng rng{};  // state 0: every instance draws the same deviations

  void init(const SynthParams& params);
  void reset(const SynthParams& params);
  inline double render(const SynthParams& params);
  void hold_note(const SynthParams& params, std::uint8_t note, std::uint8_t vel);
  void release_note(const SynthParams& params, std::uint8_t note);
  void all_notes_off(const SynthParams& params);
  void all_sound_off();
};

inline double Core::render(const SynthParams& params) {
  const double x = storage.render(params.voice, rng);
  const quorlin_dsp::CookedSvfSpec c = params.hpf.cook();
  // A cutoff above Nyquist or below 0 (host data) would turn the filter unstable.
  const double g_prime = clamp_filter_angle(c.g_prime);
  if (g_prime == 0.0) {
    // At 0 Hz the filter is off: its input passes, and memory left from a higher cutoff,
    // which these coefficients would freeze, fades out instead of staying as an offset.
    const double* hist = hpf_state.hist;
    if (hpf_fade.left == 0 && hist[0] == 0.0 && hist[1] == 0.0) return x * params.volume;
    const double y = quorlin_dsp::HighPass::output({x, hist[0], hist[1]}, c.k);
    hpf_fade.advance(hpf_state.hist, params.hpf_fade_samples);
    return y * params.volume;
  }
  hpf_fade.left = 0;  // a cutoff above 0 takes the memory over where the fade left it
  const quorlin_dsp::SvfCoefs coefs = hpf_coef.update(g_prime, c.k);
  const quorlin_dsp::SvfNodes nodes = hpf_state.tick(coefs, x);
  const double y = quorlin_dsp::HighPass::output(nodes, c.k);
  return y * params.volume;
}

}  // namespace tovek
