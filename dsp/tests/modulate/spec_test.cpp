/*
 * Tests the two modulation folds and the ModSpec matrix that uses them. EnvAccumulator starts at 1
 * and mixes each source in multiplicatively, blending between 1 and the source by its amount.
 * LfoAccumulator starts at 0 and adds each source times its amount. ModSpec folds one row of
 * amounts per target over two sources, and source indexes of two or more stop with an
 * index-out-of-bounds message.
 */
#include "quorlin_dsp/modulate/spec.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.hpp"

namespace {

using quorlin_dsp::EnvAccumulator;
using quorlin_dsp::LfoAccumulator;
using quorlin_dsp::ModSpec;
using quorlin_dsp::testing::fatal_message;

// One fold input and its result, compared exactly because the fold's order of operations is part
// of the contract.
struct FoldCase {
  double acc, val, amt, expected;
};

TEST(EnvAccumulator, CrossFadesBetweenOneAndTheSource) {
  const FoldCase cases[] = {
      {0.8, 0.3, 0.0, 0.8},
      {0.8, 0.3, 1.0, 0.3 * 0.8},
      {0.8, 0.0, 0.5, 0.4},
      // ((1 - amt) + val * amt) * acc; acc * (1 + amt * (val - 1)) would give 0.216172.
      {0.22, 0.42, 0.03, 0.21617199999999998},
  };
  for (const auto& c : cases) {
    // Example row {0.8, 0.3, 1.0}: ((1 - 1) + 0.3 * 1) * 0.8 gives 0.24, so a full amount passes
    // the source through.
    EXPECT_EQ(EnvAccumulator::accumulate(c.acc, c.val, c.amt), c.expected) << c.acc << " " << c.amt;
  }
  EXPECT_EQ(EnvAccumulator::init(), 1.0);
}

TEST(LfoAccumulator, AddsTheScaledSource) {
  EXPECT_EQ(LfoAccumulator::init(), 0.0);
  // 0.25 + 0.5 * -0.5 = 0; a zero amount leaves the accumulator unchanged whatever the source.
  EXPECT_EQ(LfoAccumulator::accumulate(0.25, 0.5, -0.5), 0.0);
  EXPECT_EQ(LfoAccumulator::accumulate(1.0, 2.0, 0.0), 1.0);
}

TEST(ModSpec, ZeroAmountsGiveTheIdentityOfTheFold) {
  const ModSpec<EnvAccumulator, 2> env{};
  const ModSpec<LfoAccumulator, 2> lfo{};
  // With every amount zero, each target returns the fold's init value no matter what the sources
  // are.
  EXPECT_EQ(env.apply(0.3, -7.0), (std::array<double, 2>{1.0, 1.0}));
  EXPECT_EQ(lfo.apply(0.3, -7.0), (std::array<double, 2>{0.0, 0.0}));
}

TEST(ModSpec, EachTargetFoldsItsOwnRow) {
  ModSpec<EnvAccumulator, 2> env{};
  env.amounts[0][0] = 1.0;
  env.amounts[1][1] = 1.0;
  // A diagonal of ones routes source 0 to target 0 and source 1 to target 1 unchanged.
  EXPECT_EQ(env.apply(0.25, 0.75), (std::array<double, 2>{0.25, 0.75}));

  ModSpec<LfoAccumulator, 1> lfo{};
  lfo.amounts[0][0] = 0.5;
  lfo.amounts[0][1] = 2.0;
  // Fold from 0: 0 + 0.5 * 0.5 = 0.25, then 0.25 + -1.0 * 2.0 = -1.75.
  EXPECT_EQ(lfo.apply(0.5, -1.0)[0], -1.75);
}

TEST(ModSpec, EnvelopeSourcesMultiply) {
  ModSpec<EnvAccumulator, 1> env{};
  env.set_amount(0, 0.5);
  env.set_amount(1, 1.0);
  // (1 - 0.5 + 0 * 0.5) * 1.0, then * 0.5
  EXPECT_EQ(env.apply(0.0, 0.5)[0], 0.25);
  EXPECT_EQ(env.amount(0), 0.5);
  EXPECT_EQ(env.amount(1), 1.0);
}

TEST(ModSpec, SourceIndexAboveOneStops) {
  ModSpec<EnvAccumulator, 1> env{};
  // With one target the row has two sources, so index 2 is the first rejected; the reported length
  // is the source count, not the target count.
  EXPECT_EQ(fatal_message([&] { (void)env.amount(2); }), "index out of bounds: the len is 2 but the index is 2");
  EXPECT_EQ(fatal_message([&] { env.set_amount(SIZE_MAX, 1.0); }),
            "index out of bounds: the len is 2 but the index is 18446744073709551615");
  // An in-range index returns an empty message, and the write lands in amounts[0][1].
  EXPECT_EQ(fatal_message([&] { env.set_amount(1, 1.0); }), "");
  EXPECT_EQ(env.amounts[0][1], 1.0);
}

}  // namespace
