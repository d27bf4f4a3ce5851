#pragma once
// One sample of a voice's modulation sources, as the oscillators, the filter and the
// amplifier read them.

namespace tovek {

struct ModValues {
  double env[2] = {0.0, 0.0};
  double lfo[2] = {0.0, 0.0};
  double sustain[2] = {0.0, 0.0};  // configured sustain levels: the pitch offset is measured from them
  double kbd = 0.0;                // (note + 31) / 79
  double vel = 0.0;                // (velocity + 1) / 64
};

}  // namespace tovek
