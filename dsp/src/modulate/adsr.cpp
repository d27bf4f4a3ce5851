/*
 * Formats the linear ADSR spec, with its four stage settings and tick, and a running envelope's
 * stage and next value as labelled debug text.
 */
#include "quorlin_dsp/modulate/adsr.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const AdsrSpec& s) {
  return text::concat("AdsrSpec { a: ", s.a, ", d: ", s.d, ", s: ", s.s, ", r: ", s.r, ", tick: ", s.tick, " }");
}

std::string text_form(const Adsr& e) {
  return text::concat("Adsr { stage: ", e.stage, ", next_val: ", e.next_val, " }");
}

}  // namespace quorlin_dsp
