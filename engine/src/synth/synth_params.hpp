#pragma once
// The engine instance's parameter block: output high-pass, master volume, and the settings
// all voices share.
#include <cstdint>

#include "core/hpf_fade.hpp"
#include "quorlin_dsp/filter/svf.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "voice/voice_params.hpp"

namespace tovek {

struct SynthParams {
  quorlin_dsp::SvfSpec hpf{};         // q is never set: k = 2 after the first rate refresh
  std::int32_t hpf_fade_samples = 1;  // how long the high-pass lets go of its memory at 0 Hz
  double volume = 0.0;
  VoiceParams voice{};

  // Refreshes every rate-dependent value from the clock; may run any number of times.
  void update_clock(const quorlin_dsp::Clock& clock) {
    voice.update_clock(clock);
    hpf.update_clock(clock);
    hpf_fade_samples = hpf_fade_samples_at(clock.sample_rate);
  }
};

}  // namespace tovek
