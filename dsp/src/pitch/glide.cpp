/*
 * Formats the glide settings, an in-progress glide and the glide state as debug text.
 */
#include "quorlin_dsp/pitch/glide.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

std::string text_form(const GlideSpec& s) {
  return text::concat("GlideSpec { tick: ", s.tick, ", time: ", s.time, ", tick_over_time: ", s.tick_over_time,
                      ", glide_from_silence: ", s.glide_from_silence, " }");
}

std::string text_form(const Glide& g) {
  return text::concat("Glide { current: ", g.current, ", tgt: ", g.tgt, ", diff: ", g.diff, " }");
}

// Only the member matching kind is printed: Steady(...) with steady, Glide(...) with glide, and a
// bare Init.
std::string text_form(const GlideState& s) {
  switch (s.kind) {
    case GlideState::Kind::Init: return "Init";
    case GlideState::Kind::Steady: return text::concat("Steady(", s.steady, ")");
    case GlideState::Kind::Glide: return text::concat("Glide(", s.glide, ")");
  }
  // Reached only for a kind outside the three enumerators.
  return "?";
}

}  // namespace quorlin_dsp
