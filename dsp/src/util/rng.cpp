/*
 * Prints an Rng as its raw state wrapped in Rng( ) for debugging.
 */
#include "quorlin_dsp/util/rng.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const Rng& r) { return text::concat("Rng(", r.state, ")"); }

}  // namespace quorlin_dsp
