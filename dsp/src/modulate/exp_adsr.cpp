/*
 * Produces labelled debug text for the exponential ADSR: one curve segment with all its derived
 * values, the whole spec with its sustain level and sample rate, and a running envelope's stage
 * and next value.
 */
#include "quorlin_dsp/modulate/exp_adsr.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const ExpTimeStage& t) {
  return text::concat("ExpTimeStage { time: ", t.time, ", offset: ", t.offset, ", peak: ", t.peak, ", dir: ", t.dir,
                      ", base: ", t.base, ", coef: ", t.coef, " }");
}

std::string text_form(const ExpAdsrSpec& s) {
  return text::concat("ExpAdsrSpec { a: ", s.a, ", d: ", s.d, ", s: ", s.s, ", r: ", s.r,
                      ", sample_rate: ", s.sample_rate, " }");
}

std::string text_form(const ExpAdsr& e) {
  return text::concat("ExpAdsr { stage: ", e.stage, ", next_val: ", e.next_val, " }");
}

}  // namespace quorlin_dsp
