/*
 * Turns the state-variable filter's history, coefficient cache and both spec forms into labelled
 * debug strings through text::concat, one function per struct; the history and coefficient arrays
 * go through text::list so every element appears.
 */
#include "quorlin_dsp/filter/svf.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const SvfState& s) { return text::concat("SvfState { hist: ", text::list(s.hist), " }"); }

std::string text_form(const SvfCoef& c) {
  return text::concat("SvfCoef { coef: ", text::list(c.coef), ", g_prime: ", c.g_prime, ", g: ", c.g, ", k: ", c.k,
                      " }");
}

std::string text_form(const CookedSvfSpec& c) {
  return text::concat("CookedSvfSpec { pi_tick: ", c.pi_tick, ", g_prime: ", c.g_prime, ", k: ", c.k, " }");
}

std::string text_form(const SvfSpec& s) {
  return text::concat("SvfSpec { pi_tick: ", s.pi_tick, ", cutoff: ", s.cutoff, ", g_prime: ", s.g_prime, ", q: ", s.q,
                      ", k: ", s.k, " }");
}

}  // namespace quorlin_dsp
