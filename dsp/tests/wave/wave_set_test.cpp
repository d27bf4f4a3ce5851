/*
 * Tests WaveSet, a byte of flags where bit 0 selects triangle, bit 1 pulse and bit 2 saw, with the
 * fourth low bit completing the mix. naive and blep add the selected shapes in the order triangle,
 * pulse, saw, sine, weighting pulse by 0.7 and saw by 0.6. Bits 4 to 7 can be set but are never
 * mixed, and set stops at index 8. Also tests WaveSetSpec, whose blep passes its own width, and
 * CycleCurve.
 */
#include "quorlin_dsp/wave/wave_set.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "quorlin_dsp/wave/cycle_curve.hpp"
#include "test_support.hpp"

namespace {

using quorlin_dsp::WaveSet;
using quorlin_dsp::WaveShape;
using quorlin_dsp::testing::fatal_message;

TEST(WaveSet, EmptySetIsSilent) {
  const WaveSet empty;
  for (double t : {0.0, 0.25, 0.5, 0.999}) {
    EXPECT_EQ(empty.naive(t, 0.5), 0.0);
    EXPECT_EQ(empty.blep(t, 0.01, 0.5), 0.0);
  }
}

TEST(WaveSet, MixesWithFixedWeightsInShapeOrder) {
  const WaveSet all{15};
  // All four shapes at t 0.25 with width 0.5 sum to 1.4.
  EXPECT_DOUBLE_EQ(all.naive(0.25, 0.5), 1.4);
  const double t = 0.3, dt = 0.01, w = 0.4;
  // t 0.3 is below width 0.4, so the naive pulse is at its high level and adds exactly 0.7; the
  // sum starts from 0.0 in shape order so rounding matches.
  const double naive =
      ((((0.0 + quorlin_dsp::naive_tri(t)) + 0.7) + quorlin_dsp::naive_saw(t) * 0.6) + quorlin_dsp::naive_sine(t));
  EXPECT_EQ(all.naive(t, w), naive);
  const double blep =
      ((((0.0 + quorlin_dsp::blep(WaveShape::Tri, t, dt, w)) + quorlin_dsp::blep(WaveShape::Pulse, t, dt, w) * 0.7) +
        quorlin_dsp::blep(WaveShape::Saw, t, dt, w) * 0.6) +
       quorlin_dsp::blep(WaveShape::Sine, t, dt, w));
  EXPECT_EQ(all.blep(t, dt, w), blep);
  // Past the width the pulse is low, giving -0.7 alone; below, saw alone at mid-cycle gives 0.
  EXPECT_EQ(WaveSet{2}.naive(0.6, 0.5), -0.7);
  EXPECT_EQ(WaveSet{4}.blep(0.5, 0.01, 0.5), 0.0);
}

TEST(WaveSet, MixedPulseHoldsAWidthPastTheCycle) {
  const WaveSet all{15};
  for (double t : {0.0, 1e-7, 0.01, 0.2, 0.7}) {
    // For the mixed pulse, widths above 1 act as 1 and widths below 0 act as 0.
    EXPECT_EQ(all.blep(t, 0.01, 1.4), all.blep(t, 0.01, 1.0)) << t;
    EXPECT_EQ(all.blep(t, 0.01, -0.2), all.blep(t, 0.01, 0.0)) << t;
  }
}

TEST(WaveSet, UpperBitsAreStoredButNeverMixed) {
  WaveSet s;
  s.set(7, true);
  s.set(4, true);
  // Bits 7 and 4 give 0x90, and neither is one of the mixed shapes, so both outputs are 0.
  EXPECT_EQ(s.shapes, 0x90);
  EXPECT_EQ(s.naive(0.3, 0.5), 0.0);
  EXPECT_EQ(s.blep(0.3, 0.01, 0.5), 0.0);
  s.set(7, false);
  EXPECT_EQ(s.shapes, 0x10);
}

TEST(WaveSet, SetAndContains) {
  WaveSet s;
  s.set(0, true);
  s.set(2, true);
  EXPECT_EQ(s.shapes, 5);
  EXPECT_TRUE(s.contains(WaveShape::Tri));
  EXPECT_FALSE(s.contains(WaveShape::Pulse));
  EXPECT_TRUE(s.contains(WaveShape::Saw));
  s.set(0, false);
  EXPECT_FALSE(s.contains(WaveShape::Tri));
}

TEST(WaveSet, ContainsMasksTheNumberToThreeBits) {
  // Number 8 reads bit 0; a number outside the enumeration is not a valid WaveShape
  // elsewhere, but contains must still answer without stopping.
  const auto eight = static_cast<WaveShape>(8);
  // contains masks the number to its low three bits, so 8 reads bit 0: true for set 1, false for
  // 0x80.
  EXPECT_TRUE(WaveSet{1}.contains(eight));
  EXPECT_FALSE(WaveSet{0x80}.contains(eight));
}

TEST(WaveSet, SetStopsAtEightOrMore) {
  // The reported length is the 8 bits of the flag byte.
  EXPECT_EQ(fatal_message([] { WaveSet{}.set(8, true); }), "index out of bounds: the len is 8 but the index is 8");
  EXPECT_EQ(fatal_message([] { WaveSet{}.set(255, false); }), "index out of bounds: the len is 8 but the index is 255");
}

TEST(WaveSetSpec, DefaultsAndBlep) {
  quorlin_dsp::WaveSetSpec spec;
  EXPECT_EQ(spec.width, 0.5);
  EXPECT_EQ(spec.shapes.shapes, 0);
  spec.shapes.shapes = 6;
  spec.width = 0.3;
  // The spec's blep forwards its own width to the set.
  EXPECT_EQ(spec.blep(0.29, 0.02), spec.shapes.blep(0.29, 0.02, 0.3));
}

struct CurveCase {
  double x, expected;
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << "x=" << c.x; }

class OscillatorCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(OscillatorCurve, Value) {
  // A steep rise over the first 1e-6, then a slow fall from about 0.99 toward 0.985 by the end of
  // the cycle.
  const quorlin_dsp::CycleCurve curve{1e-6, 1e-6, 0.99, 0.985};
  EXPECT_DOUBLE_EQ(curve.value(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CycleCurve, OscillatorCurve,
                         ::testing::Values(CurveCase{0.0, 0.0}, CurveCase{5e-7, 0.5}, CurveCase{1e-6, 0.98999999499999},
                                           CurveCase{0.5, 0.98749999499999}, CurveCase{0.999998, 0.985}));

TEST(CycleCurve, FoldedFormGivesTheSameValues) {
  const quorlin_dsp::CycleCurve curve{1e-6, 1e-6, 0.99, 0.985};
  for (double x : {0.0, 2e-7, 5e-7, 1e-6, 0.001, 0.25, 0.5, 0.75, 0.999998, 0.9999995}) {
    // Below a the value is x / a; past it, the curve's constants folded into literals must give
    // the same rounding as the curve itself.
    const double folded = x < 1e-6 ? x / 1e-6 : (x / (-0.9999979999999999) + 1.0) * 0.0050000000000000044 + 0.985;
    EXPECT_EQ(curve.value(x), folded) << x;
  }
}

TEST(CycleCurve, MiddleFall) {
  const quorlin_dsp::CycleCurve curve{0.1, 0.5, 0.8, 0.6};
  EXPECT_EQ(curve.value(0.05), 0.5);
  // In this curve x 0.25 gives (1 - 0.5) * 0.2 + 0.8 = 0.9, while below a, x 0.05 gives 0.05 / 0.1
  // = 0.5.
  EXPECT_EQ(curve.value(0.25), (1.0 - 0.25 / 0.5) * (1.0 - 0.8) + 0.8);
}

}  // namespace
