#include "fixtures.hpp"
#include "render_support.hpp"
#include "state_bytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

constexpr ParamID kBypassId = 0x20000;
// The fixture runs at 48 kHz: a fade must take between 1 ms and 10 ms.
constexpr size_t kShortestFade = 48;
constexpr size_t kLongestFade = 480;

// One held note played through equal blocks, "Bypass" sent at the start of the listed blocks,
// beside the engine's own samples for the same note.
struct BypassRun {
  std::vector<float> left;
  std::vector<float> right;
  std::vector<float> reference;
};

BypassRun play(PluginInstance& plugin, int32 blockSize, int blocks, const std::map<int, double>& bypassAt) {
  BypassRun run;
  for (int b = 0; b < blocks; ++b) {
    EventList events;
    if (b == 0) events.noteOn(0, 60, 1.0f);
    ParameterChanges changes;
    if (auto found = bypassAt.find(b); found != bypassAt.end()) changes.add(kBypassId, {{0, found->second}});
    RenderedBlock block = plugin.process(blockSize, &events, &changes);
    run.left.insert(run.left.end(), block.left.begin(), block.left.end());
    run.right.insert(run.right.end(), block.right.begin(), block.right.end());
  }
  EngineReference engine;
  run.reference = engine.render({{0, true, 60, 1.0f}}, static_cast<int64_t>(blockSize) * blocks);
  return run;
}

// The gain each frame of [begin, end) got, where the engine's sample is large enough to tell.
std::vector<double> gains(const BypassRun& run, size_t begin, size_t end) {
  std::vector<double> out;
  for (size_t i = begin; i < end; ++i) {
    if (std::fabs(run.reference[i]) > 1e-3f) out.push_back(static_cast<double>(run.left[i]) / run.reference[i]);
  }
  return out;
}

bool equalFrom(const std::vector<float>& a, const std::vector<float>& b, size_t begin, size_t end) {
  return std::vector<float>(a.begin() + begin, a.begin() + end) ==
         std::vector<float>(b.begin() + begin, b.begin() + end);
}

// The first frame of [begin, end) from which on the output equals target, or end.
size_t settlesAt(const std::vector<float>& out, const std::vector<float>& target, size_t begin, size_t end) {
  size_t settled = end;
  while (settled > begin && out[settled - 1] == target[settled - 1]) --settled;
  return settled;
}

using BypassOutput = PlayingPlugin;

TEST_F(BypassOutput, BypassFadesTheInstrumentOutToSilenceWithinAFewMilliseconds) {
  const BypassRun run = play(plugin, 512, 3, {{1, 1.0}});
  EXPECT_TRUE(equalFrom(run.left, run.reference, 0, 512));

  const std::vector<double> fade = gains(run, 512, 1024);
  ASSERT_GT(fade.size(), 100u);
  EXPECT_GT(fade.front(), 0.95);  // no step at the switch
  for (size_t i = 1; i < fade.size(); ++i) EXPECT_LE(fade[i], fade[i - 1] + 1e-6) << i;

  const std::vector<float> silence(run.left.size(), 0.0f);
  const size_t silentFrom = settlesAt(run.left, silence, 512, 1536) - 512;
  EXPECT_GE(silentFrom, kShortestFade);
  EXPECT_LE(silentFrom, kLongestFade);
  EXPECT_EQ(run.right, run.left);
}

// The engine renders on while bypassed: once the fade back in ends, the samples are the ones
// an instrument that was never bypassed plays, bit for bit.
TEST_F(BypassOutput, SwitchingBackFadesInAndResumesTheUnbypassedSamplesExactly) {
  const BypassRun run = play(plugin, 512, 5, {{1, 1.0}, {3, 0.0}});
  EXPECT_TRUE(std::all_of(run.left.begin() + 1024, run.left.begin() + 1536, [](float s) { return s == 0.0f; }));

  const std::vector<double> fade = gains(run, 1536, 2048);
  ASSERT_GT(fade.size(), 100u);
  EXPECT_LT(fade.front(), 0.05);  // no step at the switch
  for (size_t i = 1; i < fade.size(); ++i) EXPECT_GE(fade[i], fade[i - 1] - 1e-6) << i;

  const size_t fullFrom = settlesAt(run.left, run.reference, 1536, 2560) - 1536;
  EXPECT_GE(fullFrom, kShortestFade);
  EXPECT_LE(fullFrom, kLongestFade);
  EXPECT_EQ(run.right, run.left);
}

// Short blocks: bypass switched on and off again before the fade has ended.
TEST_F(BypassOutput, ASwitchBackDuringAFadeTurnsItAroundWithoutAStep) {
  const BypassRun run = play(plugin, 32, 40, {{2, 1.0}, {4, 0.0}});
  const std::vector<double> fade = gains(run, 64, 32 * 40);
  ASSERT_GT(fade.size(), 100u);
  double lowest = 1.0;
  for (size_t i = 1; i < fade.size(); ++i) {
    EXPECT_LT(std::fabs(fade[i] - fade[i - 1]), 0.05) << i;
    lowest = std::min(lowest, fade[i]);
  }
  EXPECT_GT(lowest, 0.0);
  EXPECT_LT(lowest, 0.9);
  EXPECT_TRUE(equalFrom(run.left, run.reference, 32 * 30, 32 * 40));
}

TEST_F(BypassOutput, AnInstanceActivatedBypassedIsSilentFromItsFirstFrame) {
  plugin.stop();
  std::vector<uint8_t> state = plugin.getState();
  setStateBypass(state, 1);
  ASSERT_EQ(plugin.setState(state), kResultOk);
  ASSERT_TRUE(plugin.start(48000.0, 512));
  const BypassRun run = play(plugin, 512, 1, {});
  EXPECT_EQ(run.left, std::vector<float>(512, 0.0f));
  EXPECT_EQ(run.right, run.left);
}

}  // namespace
}  // namespace test_host
