/*
 * Formats the delay-then-ramp envelope spec and a running envelope's stage and value as labelled
 * debug text.
 */
#include "quorlin_dsp/modulate/da_env.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const DaEnvSpec& s) {
  return text::concat("DaEnvSpec { d: ", s.d, ", a: ", s.a, ", tick: ", s.tick, " }");
}

std::string text_form(const DaEnv& e) { return text::concat("DaEnv { stage: ", e.stage, ", val: ", e.val, " }"); }

}  // namespace quorlin_dsp
