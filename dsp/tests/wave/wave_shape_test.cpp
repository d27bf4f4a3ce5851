/*
 * Checks the wave-shape functions against fixed values. It covers plain shapes at chosen phases
 * and band-limited (blep) shapes near their jumps. It also checks pulse widths outside 0..1, the
 * single-shape free functions against the dispatching naive call, WaveShapeSpec's blep against the
 * free blep, and the byte-to-shape mapping with its fatal stop. The two parameterized suites read
 * ShapeCase rows, and PrintTo labels each row in failure output. EXPECT_EQ is used where a value
 * must come out exact, and EXPECT_NEAR where a known rounding applies.
 */
#include "quorlin_dsp/wave/wave_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "test_support.hpp"

namespace {

using quorlin_dsp::WaveShape;

// One row: the shape, the phase t in cycles, the pulse width and the value expected there.
struct ShapeCase {
  WaveShape shape;
  double t, width, expected;
};

// GoogleTest calls this to describe a failing parameter; the expected value is left out because
// the assertion already prints it.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << quorlin_dsp::name(c.shape) << " t=" << c.t << " width=" << c.width;
}

class NaiveShapes : public ::testing::TestWithParam<ShapeCase> {};

// Exact equality is demanded, so each row's phase must land where the shape gives its value
// without rounding.
TEST_P(NaiveShapes, Value) {
  const auto& c = GetParam();
  EXPECT_EQ(quorlin_dsp::naive(c.shape, c.t, c.width), c.expected);
}

// The rows fit Tri as 4t-1 up to t=0.5 (-1, 0, 1) and back down to 0 at 0.75, and Saw as 2t-1
// (0.75 gives 0.5). Pulse is +1 before the width and -1 after it, so t=0.2 with width 0.1 gives
// -1.
INSTANTIATE_TEST_SUITE_P(
    Wave, NaiveShapes,
    ::testing::Values(ShapeCase{WaveShape::Tri, 0.0, 0.5, -1.0}, ShapeCase{WaveShape::Tri, 0.25, 0.5, 0.0},
                      ShapeCase{WaveShape::Tri, 0.5, 0.5, 1.0}, ShapeCase{WaveShape::Tri, 0.75, 0.5, 0.0},
                      ShapeCase{WaveShape::Pulse, 0.0, 0.5, 1.0}, ShapeCase{WaveShape::Pulse, 0.5, 0.5, -1.0},
                      ShapeCase{WaveShape::Pulse, 0.2, 0.1, -1.0}, ShapeCase{WaveShape::Saw, 0.0, 0.5, -1.0},
                      ShapeCase{WaveShape::Saw, 0.75, 0.5, 0.5}, ShapeCase{WaveShape::Sine, 0.0, 0.5, 0.0},
                      ShapeCase{WaveShape::Sine, 0.25, 0.5, 1.0}));

class BlepShapes : public ::testing::TestWithParam<ShapeCase> {};

// dt 0.01; the corrections reach a quarter step at half an increment from each jump.
TEST_P(BlepShapes, Value) {
  // At t=0.005, half an increment past the saw's jump, the plain value 2*0.005-1 = -0.99 rises by
  // 0.25 to the expected -0.74; at 0.995 the mirror case lowers 0.99 to 0.74.
  const auto& c = GetParam();
  // The falling edge sits at fmod((t + 1) - width, 1), which rounds near 1e-14.
  EXPECT_NEAR(quorlin_dsp::blep(c.shape, c.t, 0.01, c.width), c.expected, 1e-13);
}

// The pulse rows move 1 to 0.75 just before the edge at 0.5 and -1 to -0.75 just after it; Tri and
// Sine have no jump, so their rows equal the plain shape (Tri at 0.001 is 4*0.001-1).
INSTANTIATE_TEST_SUITE_P(
    Wave, BlepShapes,
    ::testing::Values(ShapeCase{WaveShape::Saw, 0.0, 0.5, 0.0}, ShapeCase{WaveShape::Saw, 0.005, 0.5, -0.74},
                      ShapeCase{WaveShape::Saw, 0.5, 0.5, 0.0}, ShapeCase{WaveShape::Saw, 0.995, 0.5, 0.74},
                      ShapeCase{WaveShape::Pulse, 0.0, 0.5, 0.0}, ShapeCase{WaveShape::Pulse, 0.25, 0.5, 1.0},
                      ShapeCase{WaveShape::Pulse, 0.495, 0.5, 0.75}, ShapeCase{WaveShape::Pulse, 0.5, 0.5, 0.0},
                      ShapeCase{WaveShape::Pulse, 0.505, 0.5, -0.75},
                      ShapeCase{WaveShape::Tri, 0.001, 0.5, 4.0 * 0.001 - 1.0},
                      ShapeCase{WaveShape::Sine, 0.25, 0.5, 1.0}));

// At the jumps the correction cancels the step to exactly 0, so equality is checked here rather
// than the suite's tolerance; poly_blep with 0.5 and 0.01 must also give exactly 0.
TEST(Wave, BlepAtTheJumpsIsExact) {
  EXPECT_EQ(quorlin_dsp::blep(WaveShape::Saw, 0.0, 0.01, 0.5), 0.0);
  EXPECT_EQ(quorlin_dsp::blep(WaveShape::Pulse, 0.0, 0.01, 0.5), 0.0);
  EXPECT_EQ(quorlin_dsp::blep(WaveShape::Pulse, 0.5, 0.01, 0.5), 0.0);
  EXPECT_EQ(quorlin_dsp::poly_blep(0.5, 0.01), 0.0);
}

// A width modulated past the cycle plays as the end it passed, so the falling edge's
// correction never sees a phase below 0, where its polynomial grows as (phase / dt)^2.
TEST(Wave, PulseWidthPastTheCyclePlaysAsItsEnd) {
  // end is the width an out-of-range width must behave as: 1 for widths above the cycle, 0 for
  // widths below it.
  struct Case {
    double width, end;
  };
  // Includes a width only 1e-12 past 1 and widths more than a cycle beyond either end.
  const Case cases[] = {{1.4, 1.0}, {1.0 + 1e-12, 1.0}, {2.7, 1.0}, {-0.3, 0.0}, {-1.6, 0.0}};
  for (const Case& c : cases) {
    // dt reaches 1.5, more than a whole cycle per sample, so a correction window can span the
    // entire cycle.
    for (double dt : {1e-5, 0.01, 0.3, 1.5}) {
      for (double t : {0.0, 1e-7, 0.004, 0.3, 0.5, 0.8, 0.99999}) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << ", dt " << dt << ", t " << t);
        // The output at the end width itself is the reference that each out-of-range width must
        // equal exactly.
        const double held = quorlin_dsp::blep(WaveShape::Pulse, t, dt, c.end);
        EXPECT_EQ(quorlin_dsp::blep(WaveShape::Pulse, t, dt, c.width), held);
        // At either end the wave holds one level: no edge, so nothing to correct.
        EXPECT_NEAR(held, c.end == 1.0 ? 1.0 : -1.0, 1e-9);
      }
    }
  }
  // Inside the cycle nothing is held, and NaN passes.
  EXPECT_EQ(quorlin_dsp::width_in_cycle(0.0), 0.0);
  // Values from 0 through 1, both ends included, come back unchanged.
  EXPECT_EQ(quorlin_dsp::width_in_cycle(0.999), 0.999);
  EXPECT_EQ(quorlin_dsp::width_in_cycle(1.0), 1.0);
  EXPECT_TRUE(std::isnan(quorlin_dsp::width_in_cycle(std::nan(""))));
}

// naive_tri, naive_saw and naive_sine take no width, so matching naive with width 0.3 also shows
// that naive ignores the width for those shapes.
TEST(Wave, FreeFunctionsMatchTheShapes) {
  for (double t : {0.0, 0.1, 0.3, 0.5, 0.7, 0.99}) {
    EXPECT_EQ(quorlin_dsp::naive_tri(t), quorlin_dsp::naive(WaveShape::Tri, t, 0.3));
    EXPECT_EQ(quorlin_dsp::naive_pulse(t, 0.3), quorlin_dsp::naive(WaveShape::Pulse, t, 0.3));
    EXPECT_EQ(quorlin_dsp::naive_saw(t), quorlin_dsp::naive(WaveShape::Saw, t, 0.3));
    EXPECT_EQ(quorlin_dsp::naive_sine(t), quorlin_dsp::naive(WaveShape::Sine, t, 0.3));
  }
}

// The spec is built with the width first and the shape second; the phases straddle both pulse
// edges, at 0 and 0.5, within one dt.
TEST(Wave, ShapeSpecIsTheSubOscillatorsPulse) {
  const quorlin_dsp::WaveShapeSpec sub{0.5, WaveShape::Pulse};
  for (double t : {0.0, 0.004, 0.25, 0.497, 0.5, 0.503, 0.996}) {
    EXPECT_EQ(sub.blep(t, 0.01), quorlin_dsp::blep(WaveShape::Pulse, t, 0.01, 0.5));
  }
}

TEST(Wave, ShapeNumbers) {
  // Index 2 maps to Saw, while 4 lies past the last index 3 and must stop with the exact fatal
  // text that fatal_message captures.
  EXPECT_EQ(quorlin_dsp::wave_shape_from_u8(2), WaveShape::Saw);
  EXPECT_EQ(quorlin_dsp::testing::fatal_message([] { quorlin_dsp::wave_shape_from_u8(4); }),
            "not implemented: WaveShape index > 3");
}

}  // namespace
