/*
 * Formats a Clock as labelled debug text showing its sample rate and per-sample tick.
 */
#include "quorlin_dsp/modulate/clock.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const Clock& c) {
  return text::concat("Clock { sample_rate: ", c.sample_rate, ", tick: ", c.tick, " }");
}

}  // namespace quorlin_dsp
