/*
 * Tests OctaveSpec, whose status is Base, Up(n) or Down(n): from_i8 and to_i8 convert to and from
 * a signed count, ratio and apply scale a pitch value, semitones gives 12 per count, shift_note
 * moves a note by 12 per count within 0 to 127, and text_form prints the status.
 */
#include "voice/octave_spec.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tovek {
namespace {

using S = OctaveStatus;

TEST(OctaveSpec, FromI8AndBack) {
  struct Case {
    std::int8_t k;
    OctaveStatus status;
  };
  // -128 becomes Down(128), so every i8 value has a status and comes back unchanged through to_i8.
  const Case cases[] = {
      {0, S::base()}, {1, S::up(1)}, {-1, S::down(1)}, {2, S::up(2)}, {127, S::up(127)}, {-128, S::down(128)},
  };
  for (const Case& c : cases) {
    const OctaveSpec spec = OctaveSpec::from_i8(c.k);
    EXPECT_EQ(spec.status, c.status) << int{c.k};
    EXPECT_EQ(spec.to_i8(), c.k) << int{c.k};
  }
}

TEST(OctaveSpec, RatioApplyAndSemitones) {
  struct Case {
    OctaveStatus status;
    double ratio;
    double apply_001;  // apply(0.01)
    double semitones;
  };
  // Up(n) multiplies by 2n and Down(n) divides by 2n: Up(3) gives 6 and Down(3) gives 1/6, while
  // Down(128) gives 1/256.
  const Case cases[] = {
      {S::base(), 1.0, 0.01, 0.0},
      {S::up(1), 2.0, 0.02, 12.0},
      {S::up(2), 4.0, 0.04, 24.0},
      {S::up(3), 6.0, (0.01 + 0.01) * 3.0, 36.0},  // counts scale linearly, not by powers of two
      {S::down(1), 0.5, 0.005, -12.0},
      {S::down(2), 0.25, 0.0025, -24.0},
      {S::down(3), 0.16666666666666666, 0.01 / 6.0, -36.0},
      {S::down(128), 1.0 / 256.0, 0.01 / 256.0, -1536.0},
  };
  for (const Case& c : cases) {
    const OctaveSpec spec{c.status};
    EXPECT_EQ(spec.ratio(), c.ratio) << text_form(spec);
    EXPECT_EQ(spec.apply(0.01), c.apply_001) << text_form(spec);
    EXPECT_EQ(spec.semitones(), c.semitones) << text_form(spec);
  }
}

TEST(OctaveSpec, ShiftNote) {
  struct Case {
    OctaveStatus status;
    std::uint8_t note;
    std::optional<std::uint8_t> shifted;
  };
  // 115 up an octave is 127, but 116 would be 128 and gives nullopt, as does 128 with no shift;
  // Up(22) adds 264, which wraps to 8, so note 0 becomes 8.
  const Case cases[] = {
      {S::up(1), 115, 127},  {S::up(1), 116, std::nullopt},  {S::down(1), 12, 0}, {S::down(1), 11, std::nullopt},
      {S::base(), 127, 127}, {S::base(), 128, std::nullopt}, {S::up(22), 0, 8},  // the offset 12n is taken modulo 256
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OctaveSpec{c.status}.shift_note(c.note), c.shifted) << text_form(OctaveSpec{c.status}) << int{c.note};
  }
}

TEST(OctaveSpec, TextForm) {
  // text_form prints the status in the form Base, Up(n) or Down(n).
  EXPECT_EQ(text_form(OctaveSpec{}), "OctaveSpec { status: Base }");
  EXPECT_EQ(text_form(OctaveSpec::from_i8(1)), "OctaveSpec { status: Up(1) }");
  EXPECT_EQ(text_form(OctaveSpec::from_i8(-1)), "OctaveSpec { status: Down(1) }");
}

TEST(OctaveSpec, EqualityComparesCounts) {
  // Equality compares direction and count, so +1 and -1 differ.
  EXPECT_EQ(OctaveSpec::from_i8(2), OctaveSpec{S::up(2)});
  EXPECT_NE(OctaveSpec::from_i8(2), OctaveSpec{S::up(1)});
  EXPECT_NE(OctaveSpec::from_i8(1), OctaveSpec::from_i8(-1));
}

}  // namespace
}  // namespace tovek
