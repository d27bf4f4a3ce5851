/*
 * Formats a CycleCurve's four coefficients a, b, c and d as labelled debug text.
 */
#include "quorlin_dsp/wave/cycle_curve.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const CycleCurve& c) {
  return text::concat("CycleCurve { a: ", c.a, ", b: ", c.b, ", c: ", c.c, ", d: ", c.d, " }");
}

}  // namespace quorlin_dsp
