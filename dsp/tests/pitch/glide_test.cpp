/*
 * Tests pitch glide, where GlideSpec keeps tick, time and their ratio tick_over_time, and
 * GlideState moves from Init to Steady on its first target. When a later target arrives and the
 * spec allows it, the state enters Glide, storing current, target and diff. Each tick returns the
 * current value first, then steps by diff times tick_over_time, snapping exactly to the target and
 * turning Steady when it gets there. A time of zero or less makes targets jump. Ticking a state
 * still in Init stops fatally.
 */
#include "quorlin_dsp/pitch/glide.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "test_support.hpp"

namespace {

using quorlin_dsp::Clock;
using quorlin_dsp::GlideSpec;
using quorlin_dsp::GlideState;
using Kind = quorlin_dsp::GlideState::Kind;

// A spec whose tick_over_time is tick / time.
GlideSpec spec_with(double tick, double time, bool from_silence = false) {
  // The tick is set before set_time because set_time derives tick_over_time from the tick already
  // stored.
  GlideSpec spec;
  spec.tick = tick;
  spec.set_time(time);
  spec.glide_from_silence = from_silence;
  return spec;
}

// From Init the first target always lands directly as Steady at v.
GlideState steady(const GlideSpec& spec, double v) {
  GlideState s;
  s.set_target(spec, false, v);
  return s;
}

std::vector<double> ticks(GlideState& s, const GlideSpec& spec, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(s.tick(spec));
  return out;
}

struct GlideCase {
  double tick, time, from, to;
  std::vector<double> expected;
};

void PrintTo(const GlideCase& c, std::ostream* os) {
  *os << c.from << " to " << c.to << " by " << c.tick << "/" << c.time;
}

class GlideSteps : public ::testing::TestWithParam<GlideCase> {};

TEST_P(GlideSteps, ReturnsStartThenEvenStepsThenTargetExactly) {
  const auto& c = GetParam();
  const GlideSpec spec = spec_with(c.tick, c.time);
  GlideState s = steady(spec, c.from);
  s.set_target(spec, false, c.to);
  ASSERT_EQ(s.kind, Kind::Glide);
  // Each expected vector starts with the start value, because tick returns the value before
  // stepping.
  EXPECT_EQ(ticks(s, spec, static_cast<int>(c.expected.size())), c.expected);
  EXPECT_EQ(s.kind, Kind::Steady);
  EXPECT_EQ(s.tick(spec), c.to);
}

// Third case: the step is 100 / 3, and three summed steps round to 199.99999999999994; the next
// tick then returns exactly 200, so rounding error never reaches the output.
INSTANTIATE_TEST_SUITE_P(
    Glide, GlideSteps,
    ::testing::Values(
        GlideCase{0.25, 1.0, 100.0, 200.0, {100.0, 125.0, 150.0, 175.0, 200.0, 200.0}},
        GlideCase{0.25, 1.0, 200.0, 100.0, {200.0, 175.0, 150.0, 125.0, 100.0, 100.0}},
        GlideCase{1.0, 3.0, 100.0, 200.0, {100.0, 133.33333333333331, 166.66666666666663, 199.99999999999994, 200.0}}));

TEST(Glide, FirstTargetJumpsEvenWhenGlidingIsAllowed) {
  const GlideSpec spec = spec_with(0.25, 1.0, true);
  GlideState s;
  // Even with gliding from silence allowed, the very first target jumps, because an Init state has
  // no value to glide from.
  s.set_target(spec, true, 440.0);
  EXPECT_EQ(s.kind, Kind::Steady);
  EXPECT_EQ(s.tick(spec), 440.0);
}

TEST(Glide, EqualTargetKeepsGlidingInPlace) {
  const GlideSpec spec = spec_with(0.25, 1.0);
  GlideState s = steady(spec, 300.0);
  // Targeting the current value still enters Glide with diff 0, holding 300 and staying in Glide
  // for all ten ticks.
  s.set_target(spec, false, 300.0);
  EXPECT_EQ(ticks(s, spec, 10), std::vector<double>(10, 300.0));
  EXPECT_EQ(s.kind, Kind::Glide);
  EXPECT_EQ(s.glide.diff, 0.0);
}

TEST(Glide, SpecNeverGivenAClockDoesNotMove) {
  GlideSpec spec;
  // The default tick is 0, so the ratio is 0; the state still glides, but every step is zero and
  // the output holds at 100.
  spec.set_time(0.1);
  EXPECT_EQ(spec.tick_over_time, 0.0);
  GlideState s = steady(spec, 100.0);
  s.set_target(spec, false, 200.0);
  EXPECT_EQ(s.kind, Kind::Glide);
  EXPECT_EQ(ticks(s, spec, 5), std::vector<double>(5, 100.0));
}

TEST(Glide, ZeroTimeJumpsAndStopsARunningGlide) {
  GlideSpec spec = spec_with(0.25, 1.0);
  GlideState s = steady(spec, 100.0);
  s.set_target(spec, false, 200.0);
  s.tick(spec);
  // A zero time sets the ratio to 0, and the next target jumps and ends the running glide.
  spec.set_time(0.0);
  EXPECT_EQ(spec.tick_over_time, 0.0);
  s.set_target(spec, false, 300.0);
  EXPECT_EQ(s.kind, Kind::Steady);
  EXPECT_EQ(s.tick(spec), 300.0);
  // A negative time is also clamped to a zero ratio.
  spec.set_time(-1.0);
  EXPECT_EQ(spec.tick_over_time, 0.0);
}

TEST(Glide, FromSilenceGlidesOnlyWhenAllowed) {
  GlideSpec spec = spec_with(0.25, 1.0, false);
  GlideState s = steady(spec, 100.0);
  // The second argument marks the note as coming from silence, and with the spec disallowing that,
  // the target jumps straight to 200.
  s.set_target(spec, true, 200.0);
  EXPECT_EQ(s.kind, Kind::Steady);
  EXPECT_EQ(s.tick(spec), 200.0);

  spec.set_glide_from_silence(true);
  // Once allowed, the same call glides from 200 toward 100, giving 200, then 175 after one quarter
  // step.
  s.set_target(spec, true, 100.0);
  EXPECT_EQ(ticks(s, spec, 2), (std::vector<double>{200.0, 175.0}));
}

TEST(Glide, NewTargetTurnsFromWhereTheGlideIs) {
  const GlideSpec spec = spec_with(0.25, 1.0);
  GlideState s = steady(spec, 100.0);
  s.set_target(spec, false, 200.0);
  EXPECT_EQ(ticks(s, spec, 3), (std::vector<double>{100.0, 125.0, 150.0}));
  // current is 175 now; turning back covers the remaining 75 in a full glide time.
  s.set_target(spec, false, 100.0);
  EXPECT_EQ(s.glide.diff, -75.0);
  // The new step is -75 * 0.25 = -18.75 per tick, so four steps reach 100, which then repeats.
  EXPECT_EQ(ticks(s, spec, 6), (std::vector<double>{175.0, 156.25, 137.5, 118.75, 100.0, 100.0}));
  EXPECT_EQ(s.kind, Kind::Steady);
}

TEST(Glide, UpdateClockRederivesFromTheStoredTime) {
  GlideSpec spec;
  spec.set_time(0.5);
  spec.update_clock(Clock(44100.0));
  // update_clock sets tick to 1 / sample rate and recomputes the ratio from the stored 0.5 s, so
  // set_time may come before the clock.
  EXPECT_EQ(spec.tick, 1.0 / 44100.0);
  EXPECT_EQ(spec.tick_over_time, (1.0 / 44100.0) / 0.5);
  spec.set_time(0.0);
  spec.update_clock(Clock(48000.0));
  EXPECT_EQ(spec.tick_over_time, 0.0);
}

TEST(Glide, TickingANewStateStops) {
  // An Init state has no pitch to return, so ticking it stops with a not-implemented message.
  EXPECT_EQ(quorlin_dsp::testing::fatal_message([] {
              GlideState s;
              s.tick(GlideSpec{});
            }),
            "not implemented: Getting pitch for voice in Init state");
}

}  // namespace
