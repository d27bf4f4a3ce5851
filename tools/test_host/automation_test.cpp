/*
 * Tests how the plug-in applies parameter changes that arrive with a processing block or through
 * its controller. Each test drives a started `PlayingPlugin` with `ParameterChanges` and note
 * events, then checks one of two things. The first is the value stored in the serialized state,
 * read back by position with `stateValue`. The second is the rendered samples, compared bit for
 * bit with an `EngineReference` given the same notes and parameter values. The parameterized
 * suites sweep boundary values, such as the bypass threshold, normalized values outside [0, 1],
 * and the parameters that never reach the engine.
 */
#include "fixtures.hpp"
#include "kit/controlids.h"
#include "render_support.hpp"
#include "state_bytes.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

// Parameter ids as the host sends them, and the positions where `stateValue` finds the same
// parameters in the state bytes; for these two the id and the position coincide.
constexpr ParamID kMaxPoly = 0;
constexpr ParamID kVolume = 3;
constexpr ParamID kCutoff = 40;
constexpr size_t kVolumePosition = 3;
constexpr size_t kCutoffPosition = 40;

using Automation = PlayingPlugin;

// Of several points in one queue, only the last one counts, and it counts from the block's first
// sample, not from its own offset.
TEST_F(Automation, TheLastPointOfAQueueHoldsForTheWholeBlock) {
  ParameterChanges changes;
  changes.add(kVolume, {{0, 0.2}, {300, 0.9}});
  EventList events;
  events.noteOn(0, 60, 1.0f);
  RenderedBlock block = plugin.process(512, &events, &changes);

  // The stored value goes through a float, so the expected value is 0.9 rounded to float and then
  // widened, not the double 0.9.
  EXPECT_EQ(stateValue(plugin.getState(), kVolumePosition), static_cast<double>(0.9f));
  EngineReference engine;
  // The reference engine gets volume 0.9 before its first sample; any earlier value played at the
  // start of the block would break the sample comparison.
  engine.setParam(3, 0.9);
  EXPECT_EQ(block.left, engine.render({{0, true, 60, 1.0f}}, 512));
}

// An empty queue for volume must be skipped without ending the walk over the queues, or cutoff,
// listed after it, would keep its old value.
TEST_F(Automation, AQueueWithoutPointsDoesNotDropTheQueuesAfterIt) {
  ParameterChanges changes;
  changes.add(kVolume, {});
  changes.add(kCutoff, {{0, 0.0}});
  plugin.process(64, nullptr, &changes);
  const std::vector<uint8_t> state = plugin.getState();
  // 0.5 is volume's value before any change, so an empty queue leaves it untouched.
  EXPECT_EQ(stateValue(state, kVolumePosition), 0.5);
  EXPECT_EQ(stateValue(state, kCutoffPosition), 0.0);
}

struct BypassCase {
  double value;
  int16_t stored;
};

// Names the case in test listings.
void PrintTo(const BypassCase& c, std::ostream* os) { *os << c.value; }

class Bypass : public PlayingPlugin, public ::testing::WithParamInterface<BypassCase> {};

// Bypass is switched on only by values strictly above 0.5; the volume change proves the bypass id
// does not stop later queues from applying.
TEST_P(Bypass, IsOnOnlyAboveOneHalf) {
  ParameterChanges changes;
  changes.add(0x20000, {{0, GetParam().value}});
  changes.add(kVolume, {{0, 1.0}});  // a kit parameter after it still applies
  plugin.process(64, nullptr, &changes);
  const std::vector<uint8_t> state = plugin.getState();
  EXPECT_EQ(stateBypass(state), GetParam().stored);
  EXPECT_EQ(stateValue(state, kVolumePosition), 1.0);
}

// The cases pin the threshold: 0.5 itself stores 0, and 0.5001 stores 1.
INSTANTIATE_TEST_SUITE_P(Values, Bypass,
                         ::testing::Values(BypassCase{0.0, 0}, BypassCase{0.5, 0}, BypassCase{0.5001, 1},
                                           BypassCase{1.0, 1}));

struct HostValueCase {
  const char* what;
  double sent;
  double stored;  // NaN: unchanged
};

// Names the case in test listings.
void PrintTo(const HostValueCase& c, std::ostream* os) { *os << c.what; }

class HostValues : public PlayingPlugin, public ::testing::WithParamInterface<HostValueCase> {};

// A stored value of NaN in the case means the value sent is dropped, so volume keeps its untouched
// value of 0.5.
TEST_P(HostValues, NormalizedValuesOutsideTheUnitRangeAreHeldToItAndNaNIsIgnored) {
  ParameterChanges changes;
  changes.add(kVolume, {{0, GetParam().sent}});
  plugin.process(64, nullptr, &changes);
  const double expected = std::isnan(GetParam().stored) ? 0.5 : GetParam().stored;
  EXPECT_EQ(stateValue(plugin.getState(), kVolumePosition), expected);
}

// The name generator uses each case's `what`, so test names read as "above", "below", "nan" and
// "infinite". Negative infinity is held to 0 like any other value below the range.
INSTANTIATE_TEST_SUITE_P(Values, HostValues,
                         ::testing::Values(HostValueCase{"above", 1.7, 1.0}, HostValueCase{"below", -3.0, 0.0},
                                           HostValueCase{"nan", std::nan(""), std::nan("")},
                                           HostValueCase{"infinite", -HUGE_VAL, 0.0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

// None of these ids may change the sound: the output must equal an engine with default settings.
// 0xFFFFFFFF is the largest `ParamID`, the SDK's `kNoParamId`.
TEST_F(Automation, MidiControllersAftertouchPitchBendAndUnknownIdsLeaveTheSoundAlone) {
  EventList events;
  events.noteOn(0, 60, 1.0f);
  ParameterChanges changes;
  changes.add(1005, {{0, 1.0}});
  changes.add(1128, {{0, 0.7}});
  changes.add(1129, {{0, 0.1}});
  changes.add(999999, {{0, 0.3}});
  changes.add(0xFFFFFFFFu, {{0, 0.3}});
  RenderedBlock block = plugin.process(512, &events, &changes);
  EngineReference engine;
  EXPECT_EQ(block.left, engine.render({{0, true, 60, 1.0f}}, 512));
}

enum class Path { HostAutomation, Controller };

struct PlugInOnlyCase {
  ParamID id;
  Path path;
};

// Names the case in test listings.
void PrintTo(const PlugInOnlyCase& c, std::ostream* os) {
  *os << c.id << (c.path == Path::HostAutomation ? "_automation" : "_controller");
}

class PlugInOnlyParameters : public PlayingPlugin, public ::testing::WithParamInterface<PlugInOnlyCase> {};

// Table entry 72 and the editor's parameters are the plug-in's alone. Entry 72 would silence this
// note in the engine (it inverts the cutoff envelope), so its absence is heard.
TEST_P(PlugInOnlyParameters, ChangeTheStoredValueButNeverTheEngine) {
  const PlugInOnlyCase& c = GetParam();
  // Maps an id to its state position: id 72 to 72, `scaleGuiParamId` to 73, and every other id to
  // 74 plus its distance from `hoveredParamId` (`hoveredParamId` gives 74, the next id 75). This
  // only holds while the selector ids follow `hoveredParamId` in the same order as their state
  // positions.
  const size_t position = c.id == 72 ? 72 : c.id == scaleGuiParamId ? 73 : 74 + (c.id - hoveredParamId);
  // The value is read before anything changes, so the later `EXPECT_NE` shows that the change
  // reached the stored state.
  const double before = stateValue(plugin.getState(), position);
  if (c.path == Path::Controller) {
    // The controller path sets the value outside processing; the block's changes then stay empty.
    ASSERT_EQ(plugin.controller->setParamNormalized(c.id, 1.0), kResultOk);
  }
  ParameterChanges changes;
  if (c.path == Path::HostAutomation) changes.add(c.id, {{0, 1.0}});
  EventList events;
  events.noteOn(0, 60, 1.0f);
  RenderedBlock block = plugin.process(512, &events, &changes);

  EXPECT_NE(stateValue(plugin.getState(), position), before);
  EngineReference engine;
  // The engine keeps its defaults: the change must leave the output exactly as if it had never
  // happened.
  EXPECT_EQ(block.left, engine.render({{0, true, 60, 1.0f}}, 512));
}

// Each id is tested on both paths, host automation and the controller, which gives 16 cases.
std::vector<PlugInOnlyCase> plugInOnlyCases() {
  std::vector<PlugInOnlyCase> cases;
  const ParamID ids[] = {72,
                         scaleGuiParamId,
                         hoveredParamId,
                         lpfCutoffModSelectorId,
                         osc1PitchModSelectorId,
                         osc1ToneModSelectorId,
                         osc2PitchModSelectorId,
                         osc2ToneModSelectorId};
  for (ParamID id : ids) {
    cases.push_back({id, Path::HostAutomation});
    cases.push_back({id, Path::Controller});
  }
  return cases;
}

// Names are built from the same id and suffix as `PrintTo`, so each case gets a unique test name.
INSTANTIATE_TEST_SUITE_P(Ids, PlugInOnlyParameters, ::testing::ValuesIn(plugInOnlyCases()), [](const auto& testInfo) {
  return std::to_string(testInfo.param.id) +
         (testInfo.param.path == Path::HostAutomation ? "_automation" : "_controller");
});

// The voice count and the unison are sent again in every block, while the notes are struck only in
// block 0. Re-applying an unchanged voice count must not cut the sounding notes, so the four
// 512-sample blocks must equal one uninterrupted 2048-sample render.
TEST_F(Automation, AVoiceCountRepeatedEveryBlockDoesNotCutTheNotes) {
  // The name gives 5/15 as the normalized value for six voices.
  const double sixVoices = 5.0 / 15.0;
  EngineReference engine;
  const std::vector<float> expected = engine.render({{0, true, 60, 1.0f}, {100, true, 64, 1.0f}}, 2048);
  std::vector<float> out;
  for (int block = 0; block < 4; ++block) {
    ParameterChanges changes;
    changes.add(kMaxPoly, {{0, sixVoices}});
    changes.add(1, {{0, 0.0}});  // unison 1
    EventList events;
    if (block == 0) {
      events.noteOn(0, 60, 1.0f);
      events.noteOn(100, 64, 1.0f);
    }
    RenderedBlock rendered = plugin.process(512, &events, &changes);
    out.insert(out.end(), rendered.left.begin(), rendered.left.end());
  }
  EXPECT_EQ(out, expected);
}

// The block carries no parameter changes; the controller's value alone must reach the engine by
// the start of this block.
TEST_F(Automation, ControllerSideChangesReachTheEngineAtTheNextBlock) {
  ASSERT_EQ(plugin.controller->setParamNormalized(kVolume, 0.25), kResultOk);
  EventList events;
  events.noteOn(0, 60, 1.0f);
  RenderedBlock block = plugin.process(512, &events);
  EngineReference engine;
  engine.setParam(3, 0.25);
  EXPECT_EQ(block.left, engine.render({{0, true, 60, 1.0f}}, 512));
}

// An automation line drawn down to the high-pass's lowest point: the chord, once released,
// leaves silence.
TEST_F(Automation, TheHighPassAutomatedBackToZeroLeavesSilenceAfterTheNotes) {
  // The helper plays a chord over a high-pass automated back to its lowest point at 48 kHz; the
  // count it returns must be zero.
  EXPECT_EQ(soundingAfterAChordOverALoweredHighPass(plugin, 48000.0), 0);
}

}  // namespace
}  // namespace test_host
