#pragma once
// The settings every voice reads, addressed by parameter identifier. Setters derive with the
// tick stored in their own record; update_clock re-derives everything from a new clock.
#include <cstdint>

#include "param/param.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/pitch/glide.hpp"
#include "voice/lpf.hpp"
#include "voice/modulators.hpp"
#include "voice/octave_spec.hpp"
#include "voice/osc.hpp"

namespace tovek {

struct VoiceParams {
  double mix[4] = {0.0, 0.0, 0.0, 0.0};  // oscillator 0, oscillator 1, sub-oscillator, noise
  quorlin_dsp::GlideSpec glide;
  OscSpec osc[2];
  LpfSpec lpf;
  double pitch = 0.0;  // master offset, semitones
  double tick = 0.0;
  double vel_amt = 0.0;  // amplitude velocity sensitivity
  ModulatorsSpec mods;
  OctaveSpec octave;
  std::uint8_t max_poly = 0;
  std::uint8_t unison = 0;
  bool sync = false;

  // Stops on an index out of range, or on a value of the wrong kind for an octave or a switch.
  void set(VoiceParam id, const ParamValue& value);
  ParamValue get(VoiceParam id) const;

  void update_clock(const quorlin_dsp::Clock& clock);

  bool legato() const { return !mods.env_retrigger[0]; }
  void set_max_poly(std::uint8_t n) { max_poly = n; }
  void set_unison(std::uint8_t n) { unison = n; }
};

}  // namespace tovek
