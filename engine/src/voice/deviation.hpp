#pragma once
// A voice's own small offsets, drawn once per engine initialisation so that unison voices
// never sound identical.
#include "quorlin_dsp/util/rng.hpp"

namespace tovek {

struct Deviation {
  double mix[4] = {0.0, 0.0, 0.0, 0.0};  // added to the four mix levels
  double pitch = 0.0;                    // added to the note frequency, cycles per sample

  // Five draws: the pitch first, then the mix offsets in slot order.
  void randomise(quorlin_dsp::Rng& rng) {
    pitch = rng.next_f64() * 1e-5 - 5e-6;
    for (double& m : mix) m = rng.next_f64() * 0.2 - 0.1;
  }
};

}  // namespace tovek
