/*
 * Dumps every field of the pitch cache as one labelled line: the last input pitch, the octave and
 * semitone offsets, the envelope and LFO amounts, and the last output pitch.
 */
#include "quorlin_dsp/pitch/pitch_cache.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const PitchCache& c) {
  return text::concat("PitchCache { last_input_pitch: ", c.last_input_pitch,
                      ", last_octave_offset: ", c.last_octave_offset, ", last_semis_offset: ", c.last_semis_offset,
                      ", last_env_amt: ", c.last_env_amt, ", last_lfo_amt: ", c.last_lfo_amt,
                      ", last_output_pitch: ", c.last_output_pitch, " }");
}

}  // namespace quorlin_dsp
