#pragma once
// Brings a new engine instance to the state the plug-in shell gives it before its first
// block: initialisation, the initial values of table entries 0 to 71 as the shell's 32-bit
// parameter objects hold them, then the rates of its processing set-up (always 44100 Hz
// first) and of its activation. Tools and tests use it to match the plug-in sample for sample.
// `in_force`, when given, learns the voice counts sent, as the plug-in core's does.
#include <cstdint>

#include "tovek/engine.h"
#include "voicecountsinforce.h"

namespace tovek {

inline void start_like_the_plugin(SynthHandle synth, float sample_rate, VoiceCountsInForce* in_force = nullptr) {
  synth_init(synth);
  for (std::uint32_t i = 0; i < TOVEK_ENGINE_PARAM_COUNT; ++i) {
    ParamInfo info = param_info(synth, i);
    free_c_string(info.units);
    const auto value = static_cast<double>(static_cast<float>(info.initial_value));
    if (in_force) in_force->take(i, value);
    synth_set_param(synth, i, value);
  }
  synth_set_sample_rate(synth, 44100.0f);
  synth_set_sample_rate(synth, sample_rate);
}

}  // namespace tovek
