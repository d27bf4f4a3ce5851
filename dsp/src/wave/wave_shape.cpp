/*
 * Converts a raw number to a WaveShape, failing fatally above 3, names each shape, and formats a
 * WaveShapeSpec as labelled debug text.
 */
#include "quorlin_dsp/wave/wave_shape.hpp"

#include "quorlin_dsp/util/fatal.hpp"
#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

WaveShape wave_shape_from_u8(std::uint8_t n) {
  // fatal aborts, so the cast below only ever sees 0 to 3.
  if (n > 3) fatal_not_implemented("WaveShape index > 3");
  return static_cast<WaveShape>(n);
}

const char* name(WaveShape s) {
  switch (s) {
    case WaveShape::Tri: return "Tri";
    case WaveShape::Pulse: return "Pulse";
    case WaveShape::Saw: return "Saw";
    case WaveShape::Sine: return "Sine";
  }
  return "?";
}

}  // namespace quorlin_dsp

namespace quorlin_dsp {

std::string text_form(const WaveShapeSpec& s) {
  return text::concat("WaveShapeSpec { width: ", s.width, ", shape: ", s.shape, " }");
}

}  // namespace quorlin_dsp
