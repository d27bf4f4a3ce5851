/*
 * Shifts a note number by whole octaves, giving no note when the result leaves 0..127, and renders
 * a status or a spec as text.
 */
#include "voice/octave_spec.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace tovek {

std::optional<std::uint8_t> OctaveSpec::shift_note(std::uint8_t note) const {
  // The product wraps in a byte, so Up(22) gives 264, stored as 8.
  const auto offset = static_cast<std::uint8_t>(12u * status.n);
  switch (status.kind) {
    case OctaveStatus::Kind::Up: {
      const unsigned sum = unsigned{note} + offset;
      if (sum > 127u) return std::nullopt;  // also covers the 8-bit overflow
      return static_cast<std::uint8_t>(sum);
    }
    case OctaveStatus::Kind::Down:
      // Down(1) on note 5: 5 is below 12, so there is no shifted note.
      if (note < offset) return std::nullopt;
      return static_cast<std::uint8_t>(note - offset);
    case OctaveStatus::Kind::Base: break;
  }
  // The input is a full byte, so even Base rejects notes above 127.
  if (note > 127) return std::nullopt;
  return note;
}

std::string text_form(const OctaveStatus& s) {
  switch (s.kind) {
    case OctaveStatus::Kind::Up: return quorlin_dsp::text::concat("Up(", s.n, ")");
    case OctaveStatus::Kind::Down: return quorlin_dsp::text::concat("Down(", s.n, ")");
    case OctaveStatus::Kind::Base: break;
  }
  return "Base";
}

std::string text_form(const OctaveSpec& s) {
  return quorlin_dsp::text::concat("OctaveSpec { status: ", text_form(s.status), " }");
}

}  // namespace tovek
