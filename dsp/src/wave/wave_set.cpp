/*
 * Implements WaveSet's per-bit switch and the debug text of a WaveSet and its spec.
 */
#include "quorlin_dsp/wave/wave_set.hpp"

#include "quorlin_dsp/util/fatal.hpp"
#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

void WaveSet::set(std::uint8_t number, bool on) {
  if (number >= 8) fatal_index_out_of_bounds(8, number);
  // Bit n is shape number n as the mixers read it: set(3, true) turns on the value 8, the sine.
  const auto bit = static_cast<std::uint8_t>(1u << number);
  if (on) {
    shapes = static_cast<std::uint8_t>(shapes | bit);
  } else {
    shapes = static_cast<std::uint8_t>(shapes & ~bit);
  }
}

std::string text_form(const WaveSet& s) { return text::concat("WaveSet { shapes: ", s.shapes, " }"); }

std::string text_form(const WaveSetSpec& s) {
  return text::concat("WaveSetSpec { width: ", s.width, ", shapes: ", s.shapes, " }");
}

}  // namespace quorlin_dsp
