#pragma once
// A pitch transposed by four offsets in semitones, recomputed only when an input changes:
// in a held note most samples repeat all five, which skips the exponential.
#include <cmath>
#include <string>

namespace quorlin_dsp {

struct PitchCache {
  double last_input_pitch = 0.0;
  double last_octave_offset = 0.0;
  double last_semis_offset = 0.0;
  double last_env_amt = 0.0;
  double last_lfo_amt = 0.0;
  double last_output_pitch = 0.0;

  // Inputs compare as floats: a NaN always recomputes, -0.0 matches 0.0. An all-zero cache
  // already holds the right answer for all-zero inputs, so it needs no validity flag.
  double get(double input, double octave, double semis, double env, double lfo) {
    return get(input, octave, semis, env, lfo, [](double x) { return std::exp2(x); });
  }

  // The same, with the base-2 exponential supplied by the caller, who may share one result
  // between caches that see the same offsets.
  template <typename Exp2>
  double get(double input, double octave, double semis, double env, double lfo, Exp2&& exp2) {
    // The modulation offsets move most often: compared first.
    if (env == last_env_amt && lfo == last_lfo_amt && input == last_input_pitch && octave == last_octave_offset &&
        semis == last_semis_offset) {
      return last_output_pitch;
    }
    last_input_pitch = input;
    last_octave_offset = octave;
    last_semis_offset = semis;
    last_env_amt = env;
    last_lfo_amt = lfo;
    const double sum = ((octave + env) + semis) + lfo;
    const double out = sum != 0.0 ? input * exp2(sum * 0.08333333333333333) : input;
    last_output_pitch = out;
    return out;
  }
};

std::string text_form(const PitchCache& c);

}  // namespace quorlin_dsp
