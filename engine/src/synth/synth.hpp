#pragma once
// One synthesizer instance: clock, parameter block and sound-producing state, held by value
// so that the whole instance is one fixed-size block.
#include <cstdint>

#include "core/core.hpp"
#include "param/param.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "synth/synth_params.hpp"

namespace tovek {

struct Synth {
  quorlin_dsp::Clock clock;
  SynthParams params{};
  Core core{};

  // Derives nothing from the rate until init.
  explicit Synth(double sample_rate) : clock(sample_rate) {}

  void init();
  void set_sample_rate(double sample_rate);
  void hold_note(std::uint8_t note, std::uint8_t vel);
  void release_note(std::uint8_t note);
  void all_notes_off();
  void all_sound_off();
  double render() { return core.render(params); }
  ParamValue get_param(Param param) const;
  void set_param(Param param, const ParamValue& value);
};

}  // namespace tovek
