#pragma once
// Brings a new engine instance to the state the plug-in shell gives it before its first
// block: initialisation, the initial values of table entries 0 to 71 as the shell's 32-bit
// parameter objects hold them, then the rates of its processing set-up (always 44100 Hz
// first) and of its activation. Tools and tests use it to match the plug-in sample for sample.
#include <cstdint>

#include "tovek/engine.h"

namespace tovek {

inline void start_like_the_plugin(SynthHandle synth, float sample_rate) {
  synth_init(synth);
  for (std::uint32_t i = 0; i < TOVEK_ENGINE_PARAM_COUNT; ++i) {
    ParamInfo info = param_info(synth, i);
    free_c_string(info.units);
    synth_set_param(synth, i, static_cast<double>(static_cast<float>(info.initial_value)));
  }
  synth_set_sample_rate(synth, 44100.0f);
  synth_set_sample_rate(synth, sample_rate);
}

}  // namespace tovek
