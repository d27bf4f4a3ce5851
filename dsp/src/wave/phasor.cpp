/*
 * Shows a Phasor's current phase as labelled debug text.
 */
#include "quorlin_dsp/wave/phasor.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const Phasor& p) { return text::concat("Phasor { current: ", p.current, " }"); }

}  // namespace quorlin_dsp
