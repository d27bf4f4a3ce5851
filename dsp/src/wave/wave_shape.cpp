#include "quorlin_dsp/wave/wave_shape.hpp"

#include "quorlin_dsp/util/fatal.hpp"

namespace quorlin_dsp {

WaveShape wave_shape_from_u8(std::uint8_t n) {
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
