/*
 * Tests Phasor, which returns its current phase on each tick and then advances by dt. The sum
 * wraps with fmod_one, which must match std::fmod(x, 1.0) bit for bit, including on signed zeros,
 * NaN, infinities and the neighbours of 0, 1 and 2. Also tests transpose by semitones.
 */
#include "quorlin_dsp/wave/phasor.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using quorlin_dsp::Phasor;

std::vector<double> ticks(Phasor& p, double dt, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(p.tick(dt));
  return out;
}

TEST(Phasor, ReturnsThePhaseThenWraps) {
  Phasor p;
  // The first tick returns 0 before any advance; after reset, dt 1.25 wraps to the same phases as
  // 0.25.
  EXPECT_EQ(ticks(p, 0.25, 6), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 0.0, 0.25}));
  p.reset();
  EXPECT_EQ(ticks(p, 1.25, 5), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 0.0}));
}

TEST(Phasor, NegativeSumKeepsItsSign) {
  Phasor p;
  p.set(0.1);
  // 0.1 - 0.3 is negative, and fmod keeps the dividend's sign, so the phase stays near -0.2
  // instead of wrapping to 0.8.
  p.tick(-0.3);
  EXPECT_EQ(p.current, std::fmod(-0.3 + 0.1, 1.0));
  EXPECT_NEAR(p.current, -0.2, 1e-15);
}

// The wrap skips the library call for sums in [0, 2); it must give fmod's bits everywhere.
TEST(Phasor, WrapMatchesFmodBitForBit) {
  const double inf = std::numeric_limits<double>::infinity();
  // clang-format off
  std::vector<double> xs = {0.0, -0.0, 1.0, 2.0, -1.0, -2.0, 0.5, 1e-300, -1e-300, 1e300, -1e300,
                            inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                            std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0),
                            std::nextafter(2.0, 0.0), std::nextafter(2.0, 3.0),
                            std::nextafter(0.0, 1.0), std::nextafter(0.0, -1.0)};
  // clang-format on
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> dist(-3.0, 3.0);
  for (int i = 0; i < 100000; ++i) xs.push_back(dist(gen));
  for (double x : xs) {
    // Comparing bit patterns lets NaN match NaN and tells -0.0 from 0.0, which == cannot.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(quorlin_dsp::fmod_one(x)), std::bit_cast<std::uint64_t>(std::fmod(x, 1.0)))
        << x;
  }
}

TEST(Transpose, OctaveIsExact) {
  EXPECT_EQ(quorlin_dsp::transpose(440.0, 12.0), 880.0);
  EXPECT_EQ(quorlin_dsp::transpose(440.0, -12.0), 220.0);
  // A fifth is not an exact power of two, so only near-equality holds; 12 and -12 semitones are
  // exact.
  EXPECT_DOUBLE_EQ(quorlin_dsp::transpose(440.0, 7.0), 659.25511382573984);
  EXPECT_EQ(quorlin_dsp::transpose(440.0, 0.0), 440.0);
}

}  // namespace
