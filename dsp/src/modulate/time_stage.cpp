/*
 * Formats a TimeStage as its time and the per-sample increment held beside it, for debugging.
 */
#include "quorlin_dsp/modulate/time_stage.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const TimeStage& t) {
  return text::concat("TimeStage { time: ", t.time, ", tick_over_time: ", t.tick_over_time, " }");
}

}  // namespace quorlin_dsp
