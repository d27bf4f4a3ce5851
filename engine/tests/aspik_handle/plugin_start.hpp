#pragma once
// Starts an instance the way the plug-in does: create, init, the initial values of entries 0
// to 71 as the plug-in's 32-bit parameter objects hold them, then its two resets.
#include "tovek/engine.h"

namespace tovek::testing {

inline SynthHandle start_like_the_plugin(float sample_rate = 44100.0f) {
  SynthHandle synth = synth_create();
  synth_init(synth);
  for (uint32_t i = 0; i < 72; ++i) {
    ParamInfo info = param_info(synth, i);
    free_c_string(info.units);
    synth_set_param(synth, i, static_cast<double>(static_cast<float>(info.initial_value)));
  }
  synth_set_sample_rate(synth, 44100.0f);
  synth_set_sample_rate(synth, sample_rate);
  return synth;
}

}  // namespace tovek::testing
