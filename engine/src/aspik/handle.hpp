#pragma once
// The instance behind the C interface's opaque handle.
#include "synth/synth.hpp"
#include "tovek/engine.h"

struct TovekSynth : tovek::Synth {
  using tovek::Synth::Synth;
};
