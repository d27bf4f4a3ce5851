#pragma once
// Starts an instance the way the plug-in does: create, init, the initial values of entries 0
// to 71 as the plug-in's 32-bit parameter objects hold them, then its two resets.
#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

namespace tovek::testing {

inline SynthHandle start_like_the_plugin(float sample_rate = 44100.0f) {
  SynthHandle synth = synth_create();
  ::tovek::start_like_the_plugin(synth, sample_rate);
  return synth;
}

}  // namespace tovek::testing
