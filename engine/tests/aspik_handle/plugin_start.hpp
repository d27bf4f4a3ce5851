#pragma once
// Starts an instance the way the plug-in does: create, init, the initial values of entries 0
// to 71 as the plug-in's 32-bit parameter objects hold them, then its two resets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

namespace tovek::testing {

// The table index of an engine parameter by its name.
inline std::uint32_t param_index(const char* name) {
  for (std::uint32_t i = 0; i < TOVEK_ENGINE_PARAM_COUNT; ++i) {
    ParamInfo info = param_info(nullptr, i);
    free_c_string(info.units);
    if (std::strcmp(info.name, name) == 0) return i;
  }
  ADD_FAILURE() << "no parameter " << name;
  return 0;
}

inline void set_param(SynthHandle synth, const char* name, double value) {
  synth_set_param(synth, param_index(name), value);
}

inline SynthHandle start_like_the_plugin(float sample_rate = 44100.0f) {
  SynthHandle synth = synth_create();
  ::tovek::start_like_the_plugin(synth, sample_rate);
  return synth;
}

}  // namespace tovek::testing
