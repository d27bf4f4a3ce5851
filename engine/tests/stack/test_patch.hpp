#pragma once
// A small sustaining patch for the stack, pool and engine tests: a saw on oscillator 0,
// instant attack, full sustain and a short release, at 44100 Hz.
#include "param/param.hpp"
#include "quorlin_dsp/modulate/adsr_stage.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/wave/wave_shape.hpp"
#include "voice/voice_params.hpp"

namespace tovek::testing {

inline void set_real(VoiceParams& p, VoiceParam id, double x) { p.set(id, ParamValue::from_f64(x)); }
inline void set_switch(VoiceParams& p, VoiceParam id, bool on) { p.set(id, ParamValue::of_bool(on)); }

inline VoiceParams saw_patch(std::uint8_t max_poly, std::uint8_t unison, double release = 0.01) {
  using quorlin_dsp::AdsrStage;
  VoiceParams p{};
  p.update_clock(quorlin_dsp::Clock(44100.0));
  set_real(p, VoiceParam::osc_mix(0), 1.0);
  set_switch(p, VoiceParam::osc_shape(0, quorlin_dsp::WaveShape::Saw), true);
  set_real(p, VoiceParam::lpf_cutoff(), 16000.0);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::S), 1.0);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::R), release);
  set_real(p, VoiceParam::env_stage(1, AdsrStage::S), 1.0);
  p.max_poly = max_poly;
  p.unison = unison;
  return p;
}

}  // namespace tovek::testing
