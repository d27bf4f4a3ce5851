#include "expected_parameters.hpp"
#include "fixtures.hpp"
#include "host_objects.hpp"
#include "render_support.hpp"
#include "state_bytes.hpp"

#include "param_lookup.hpp"

#include "pluginterfaces/base/ibstream.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

constexpr size_t kMaxPolyPosition = 0;
constexpr size_t kUnisonPosition = 1;
constexpr size_t kVolumePosition = 3;
constexpr size_t kCutoffPosition = 40;
constexpr size_t kReleasePosition = 50;
constexpr size_t kScaleGuiPosition = 73;
constexpr ParamID kBypassId = 0x20000;

using State = PlayingPlugin;

TEST_F(State, AFreshInstanceWritesVersionZeroItsInitialValuesAndBypassOff) {
  const std::vector<uint8_t> state = plugin.getState();
  ASSERT_EQ(state.size(), kStateSize);
  EXPECT_EQ(stateVersion(state), 0);
  for (size_t p = 0; p < kValueCount; ++p) {
    const ExpectedParameter& expected = kExpectedParameters[p];
    EXPECT_EQ(stateValue(state, p), static_cast<double>(static_cast<float>(expected.defaultValue))) << expected.name;
  }
  EXPECT_EQ(stateBypass(state), 0);
}

enum class Reader { SetState, SetComponentState };

void PrintTo(Reader r, std::ostream* os) { *os << (r == Reader::SetState ? "setState" : "setComponentState"); }

class StateReaders : public PlayingPlugin, public ::testing::WithParamInterface<Reader> {
 protected:
  tresult read(PluginInstance& target, const std::vector<uint8_t>& bytes) {
    return GetParam() == Reader::SetState ? target.setState(bytes) : target.setComponentState(bytes);
  }
};

std::vector<uint8_t> editedState(PluginInstance& plugin) {
  std::vector<uint8_t> state = plugin.getState();
  setStateValue(state, kMaxPolyPosition, 3.0);
  setStateValue(state, kVolumePosition, 0.25);
  setStateValue(state, kCutoffPosition, 1234.5);
  setStateValue(state, kReleasePosition, 0.75);
  setStateValue(state, kScaleGuiPosition, 5.0);
  setStateBypass(state, 1);
  return state;
}

TEST_P(StateReaders, AStateReadBackIsWrittenAgainUnchanged) {
  const std::vector<uint8_t> state = editedState(plugin);
  PluginInstance other;
  ASSERT_EQ(other.initialize(), kResultOk);
  EXPECT_EQ(read(other, state), kResultTrue);
  EXPECT_EQ(other.getState(), state);
  // The host-side parameters show the values too.
  EXPECT_EQ(other.controller->getParamNormalized(3), 0.25);
  EXPECT_EQ(other.controller->getParamNormalized(0x20000), 1.0);
}

TEST_P(StateReaders, TheVersionIsNotLookedAt) {
  std::vector<uint8_t> state = editedState(plugin);
  writeLittleEndian(state, 0, 8, 7);
  EXPECT_EQ(read(plugin, state), kResultTrue);
  std::vector<uint8_t> expected = state;
  writeLittleEndian(expected, 0, 8, 0);
  EXPECT_EQ(plugin.getState(), expected);
}

// The state has always had its bypass field: a stream without all of it has lost its end, and
// the sound it would leave is not the one that was saved.
TEST_P(StateReaders, AStateWithoutTheWholeBypassFieldIsRefused) {
  std::vector<uint8_t> bypassed = plugin.getState();
  setStateBypass(bypassed, 1);
  ASSERT_EQ(read(plugin, bypassed), kResultTrue);
  const std::vector<uint8_t> before = plugin.getState();

  std::vector<uint8_t> state = editedState(plugin);
  setStateBypass(state, 0);
  for (size_t length : {kStateSizeWithoutBypass, kStateSizeWithoutBypass + 1}) {
    SCOPED_TRACE(length);
    const std::vector<uint8_t> cut(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(read(plugin, cut), kResultFalse);
    EXPECT_EQ(plugin.getState(), before);
    EXPECT_EQ(plugin.controller->getParamNormalized(kBypassId), 1.0);
  }
}

TEST_P(StateReaders, AStateShorterThanItsVersionChangesNothing) {
  const std::vector<uint8_t> before = plugin.getState();
  std::vector<uint8_t> state = editedState(plugin);
  state.resize(7);
  EXPECT_NE(read(plugin, state), kResultTrue);
  EXPECT_EQ(plugin.getState(), before);
}

// What the host and the editor show: every parameter of the list and "Bypass".
std::vector<double> shownValues(PluginInstance& plugin) {
  std::vector<double> shown;
  for (const ExpectedParameter& entry : kExpectedParameters)
    shown.push_back(plugin.controller->getParamNormalized(entry.id));
  shown.push_back(plugin.controller->getParamNormalized(kBypassId));
  return shown;
}

// Another sound, saved and then damaged on its way back: cut short anywhere, its version
// overwritten, or followed by bytes this version does not know. It is loaded over the user's
// sound, and is either taken whole or leaves that sound alone, as the result says.
TEST_P(StateReaders, AStateIsLoadedWholeOrNotAtAll) {
  std::vector<uint8_t> user = plugin.getState();
  setStateValue(user, kMaxPolyPosition, 4.0);
  setStateValue(user, kVolumePosition, 0.8);
  setStateValue(user, kCutoffPosition, 900.0);
  ASSERT_EQ(read(plugin, user), kResultTrue);
  const std::vector<uint8_t> userNow = plugin.getState();
  const std::vector<double> userShown = shownValues(plugin);

  std::vector<uint8_t> saved = editedState(plugin);  // differs in its first value and bypass, ...
  setStateValue(saved, kValueCount - 1, 2.0);        // ... and in its last
  const uint64_t versions[] = {0, 7, ~0ull, 0x8000000000000000ull, 0x0123456789ABCDEFull};

  // Cut short, with each version: refused, and the user's sound plays on as it was.
  const std::vector<NoteEvent> note = {{0, true, 60, 1.0f}};
  constexpr int64_t kFramesPerCase = 8;
  std::vector<float> played;
  for (uint64_t version : versions) {
    for (size_t length = 0; length < kStateSize && !HasFailure(); ++length) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", " << length << " bytes");
      std::vector<uint8_t> damaged = saved;
      writeLittleEndian(damaged, 0, 8, version);
      damaged.resize(length);
      EXPECT_EQ(read(plugin, damaged), kResultFalse);
      EXPECT_EQ(plugin.getState(), userNow);
      EXPECT_EQ(shownValues(plugin), userShown);
      const Stereo block = renderPlugin(plugin, played.empty() ? note : std::vector<NoteEvent>{}, kFramesPerCase);
      played.insert(played.end(), block.left.begin(), block.left.end());
    }
  }
  EngineReference engine;
  for (size_t p : {kMaxPolyPosition, kVolumePosition, kCutoffPosition})
    engine.setParam(static_cast<uint32_t>(p), stateValue(user, p));
  EXPECT_EQ(played, engine.render(note, static_cast<int64_t>(played.size())));

  // Whole, with each version and with bytes after the bypass field: taken whole.
  for (uint64_t version : versions) {
    for (size_t extra : {size_t{0}, size_t{1}, size_t{2}, size_t{8}, size_t{1000}}) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", " << extra << " bytes more");
      ASSERT_EQ(read(plugin, user), kResultTrue);
      std::vector<uint8_t> longer = saved;
      writeLittleEndian(longer, 0, 8, version);
      longer.resize(kStateSize + extra, 0xA5);
      EXPECT_EQ(read(plugin, longer), kResultTrue);
      EXPECT_EQ(plugin.getState(), saved);
      EXPECT_EQ(plugin.controller->getParamNormalized(kVolumePosition), 0.25);
      EXPECT_EQ(plugin.controller->getParamNormalized(kBypassId), 1.0);
    }
  }
}

struct HostileValue {
  const char* what;
  size_t position;
  double stored;
  double restored;
};

const HostileValue kHostileValues[] = {
    {"nan_volume", kVolumePosition, std::numeric_limits<double>::quiet_NaN(), 0.5},
    {"infinite_cutoff", kCutoffPosition, HUGE_VAL, 16000.0},
    {"negative_infinite_cutoff", kCutoffPosition, -HUGE_VAL, 16000.0},
    {"huge_cutoff", kCutoffPosition, 1e300, 16000.0},
    {"negative_cutoff", kCutoffPosition, -1e300, 0.0},
    {"max_poly_200", kMaxPolyPosition, 200.0, 16.0},
    {"unison_0", kUnisonPosition, 0.0, 1.0},
    {"unison_negative", kUnisonPosition, -3.0, 1.0},
    {"release_default_below_its_minimum", kReleasePosition, 0.0, 0.0},
    {"release_below_its_default", kReleasePosition, -1.0, 0.0},
    {"scale_gui_99", kScaleGuiPosition, 99.0, 5.0},
    {"mod_selector_negative", 75, -7.0, 0.0},
};

TEST_P(StateReaders, HostileValuesAreMadeSafeBeforeAnythingTakesThem) {
  for (const HostileValue& c : kHostileValues) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> state = plugin.getState();
    setStateValue(state, c.position, c.stored);
    EXPECT_EQ(read(plugin, state), kResultTrue);
    EXPECT_EQ(stateValue(plugin.getState(), c.position), c.restored);
    // The engine takes it too, without a fault, and keeps playing.
    EventList events;
    events.noteOn(0, 60, 1.0f);
    RenderedBlock block = plugin.process(64, &events);
    for (float s : block.left) EXPECT_TRUE(std::isfinite(s));
  }
}

TEST_P(StateReaders, TheEnginePlaysTheRestoredValues) {
  std::vector<uint8_t> state = plugin.getState();
  setStateValue(state, kVolumePosition, 0.25);
  setStateValue(state, kCutoffPosition, 900.0);
  ASSERT_EQ(read(plugin, state), kResultTrue);
  const std::vector<NoteEvent> notes = {{0, true, 60, 1.0f}, {300, true, 67, 1.0f}};
  const Stereo out = renderPlugin(plugin, notes, 1024);

  EngineReference engine;
  engine.setParam(3, 0.25);
  engine.setParam(40, 900.0);
  EXPECT_EQ(out.left, engine.render(notes, 1024));
}

// A state loaded between blocks while a note sounds plays whole from the next block on. A value
// the controller set before it is replaced by it; one set after it, and the automation of the
// next block, play on top of it.
TEST_P(StateReaders, AStateLoadedBetweenBlocksIsPlayedWholeFromTheNextBlockOn) {
  constexpr int32 kBlock = 64;
  constexpr uint32_t kOsc0Volume = 10;
  constexpr uint32_t kOsc1Volume = 11;
  constexpr uint32_t kSubVolume = 12;
  const std::vector<NoteEvent> note = {{0, true, 60, 1.0f}};
  std::vector<uint8_t> state = plugin.getState();
  setStateValue(state, kVolumePosition, 0.25);
  setStateValue(state, kCutoffPosition, 900.0);
  setStateValue(state, kOsc1Volume, 0.0);
  setStateValue(state, kSubVolume, 0.0);
  const Stereo before = renderPlugin(plugin, note, 2 * kBlock, kBlock);
  plugin.controller->setParamNormalized(kVolumePosition, 1.0);
  plugin.controller->setParamNormalized(kSubVolume, 1.0);
  ASSERT_EQ(read(plugin, state), kResultTrue);
  plugin.controller->setParamNormalized(kOsc0Volume, 0.5);
  ParameterChanges automation;
  automation.add(kSubVolume, {{0, 0.75}});
  RenderedBlock first = plugin.process(kBlock, nullptr, &automation);
  const Stereo rest = renderPlugin(plugin, {}, 3 * kBlock, kBlock);
  std::vector<float> after = first.left;
  after.insert(after.end(), rest.left.begin(), rest.left.end());

  EngineReference engine;
  EXPECT_EQ(before.left, engine.render(note, 2 * kBlock));
  engine.setParam(kVolumePosition, 0.25);
  engine.setParam(kCutoffPosition, 900.0);
  engine.setParam(kOsc1Volume, 0.0);
  engine.setParam(kOsc0Volume, 0.5);
  engine.setParam(kSubVolume, 0.75);
  EXPECT_EQ(after, engine.render({}, 4 * kBlock));
}

const HostileValue kFractionalDiscreteValues[] = {
    {"max_poly_3_7", kMaxPolyPosition, 3.7, 4.0},
    {"max_poly_3_2", kMaxPolyPosition, 3.2, 3.0},
    {"unison_2_6", kUnisonPosition, 2.6, 3.0},
    {"master_octave_minus_0_6", 5, -0.6, -1.0},
    {"osc0_tri_0_4", 14, 0.4, 0.0},
    {"scale_gui_4_4", kScaleGuiPosition, 4.4, 4.0},
    {"mod_selector_1_6", 75, 1.6, 2.0},
};

TEST_P(StateReaders, AFractionalDiscreteValueIsRestoredAsTheWholeValueTheHostShows) {
  for (const HostileValue& c : kFractionalDiscreteValues) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> state = plugin.getState();
    setStateValue(state, c.position, c.stored);
    EXPECT_EQ(read(plugin, state), kResultTrue);
    EXPECT_EQ(stateValue(plugin.getState(), c.position), c.restored);
    const ParamID id = kExpectedParameters[c.position].id;
    EXPECT_EQ(plugin.controller->normalizedParamToPlain(id, plugin.controller->getParamNormalized(id)), c.restored);
  }
}

TEST_P(StateReaders, TheEnginePlaysTheDiscreteValueTheHostShows) {
  std::vector<uint8_t> state = plugin.getState();
  setStateValue(state, kMaxPolyPosition, 3.7);
  ASSERT_EQ(read(plugin, state), kResultTrue);
  const std::vector<NoteEvent> notes = {
      {0, true, 60, 1.0f}, {10, true, 64, 1.0f}, {20, true, 67, 1.0f}, {30, true, 71, 1.0f}, {40, true, 74, 1.0f}};
  const Stereo out = renderPlugin(plugin, notes, 512);

  EngineReference engine;
  engine.setParam(0, 4.0);
  EXPECT_EQ(out.left, engine.render(notes, 512));
}

// A project saved and opened again, as a host does it: the state goes to the processor and the
// controller, and the host then sends back every value it shows, as its own copies of the
// parameters hold them. The sound saved is the sound heard, and the values saved stay.
TEST_F(State, AProjectReopenedWithTheHostsShownValuesSentBackPlaysAsSaved) {
  ParameterChanges edit;
  edit.add(kEnv1OnCutoff, {{0, 1.0}});  // so that envelope 1's release is heard too
  plugin.process(512, nullptr, &edit);
  const std::vector<uint8_t> saved = plugin.getState();
  ParameterChanges none;
  const Stereo asSaved = playReleasedNotes(plugin, 48000.0, none);

  PluginInstance reopened;
  ASSERT_EQ(reopened.initialize(), kResultOk);
  ASSERT_EQ(reopened.setState(saved), kResultTrue);
  ASSERT_EQ(reopened.setComponentState(saved), kResultTrue);
  ASSERT_TRUE(reopened.start(48000.0, 512));
  ParameterChanges shown;
  for (int32 i = 0; i < reopened.controller->getParameterCount(); ++i) {
    ParameterInfo info{};
    ASSERT_EQ(reopened.controller->getParameterInfo(i, info), kResultOk);
    shown.add(info.id, {{0, reopened.controller->getParamNormalized(info.id)}});
  }
  reopened.process(512, nullptr, &shown);
  EXPECT_EQ(reopened.getState(), saved);
  const Stereo heard = playReleasedNotes(reopened, 48000.0, none);
  EXPECT_EQ(heard.left, asSaved.left);
  EXPECT_EQ(heard.right, asSaved.right);
}

// The render tool holds a value where the plug-in holds a stored one, outside the range and
// between the whole values of a whole-numbered entry, so that its renders stay the plug-in's.
TEST_F(State, TheRenderToolHoldsValuesWhereAStateDoes) {
  // Beyond each end, and at fractions of each range: -0.5 of "master octave" (-1 to 1) among
  // them, which the host's 0 to 1 rounds up to 0, where rounding away from zero gives -1.
  struct Placement {
    double fraction;
    double beyond;
  } placements[] = {{0.0, -1000.0}, {1.0, 1000.0}, {0.1, 0.0},  {0.25, 0.0},
                    {0.37, 0.0},    {0.5, 0.0},    {0.75, 0.0}, {0.9, 0.0}};
  for (const Placement& at : placements) {
    SCOPED_TRACE(testing::Message() << at.fraction << " of the range + " << at.beyond);
    std::vector<uint8_t> state = plugin.getState();
    for (uint32_t p = 0; p < TOVEK_ENGINE_PARAM_COUNT; ++p) {
      const ExpectedParameter& entry = kExpectedParameters[p];
      setStateValue(state, p, entry.min + at.fraction * (entry.max - entry.min) + at.beyond);
    }
    ASSERT_EQ(plugin.setState(state), kResultTrue);
    const std::vector<uint8_t> restored = plugin.getState();
    for (uint32_t p = 0; p < TOVEK_ENGINE_PARAM_COUNT; ++p) {
      const double held = tovek::render::hold_in_range(p, stateValue(state, p)).value;
      EXPECT_EQ(stateValue(restored, p), static_cast<double>(static_cast<float>(held))) << kExpectedParameters[p].name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, StateReaders, ::testing::Values(Reader::SetState, Reader::SetComponentState),
                         [](const auto& testInfo) {
                           return std::string(testInfo.param == Reader::SetState ? "SetState" : "SetComponentState");
                         });

// A stream that takes at most capacity bytes, as a full disk or a host's fixed buffer would.
class FullStream : public StackObject<IBStream> {
 public:
  explicit FullStream(size_t room) : capacity(room) {}

  tresult PLUGIN_API read(void*, int32, int32* numBytesRead) override {
    if (numBytesRead) *numBytesRead = 0;
    return kResultFalse;
  }
  tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override {
    const size_t wanted = numBytes > 0 ? static_cast<size_t>(numBytes) : 0;
    const size_t taken = std::min(wanted, capacity - bytes.size());
    const auto* data = static_cast<const uint8_t*>(buffer);
    bytes.insert(bytes.end(), data, data + taken);
    if (numBytesWritten) *numBytesWritten = static_cast<int32>(taken);
    return taken == wanted ? kResultOk : kResultFalse;
  }
  tresult PLUGIN_API seek(int64, int32, int64* result) override {
    if (result) *result = static_cast<int64>(bytes.size());
    return kResultFalse;
  }
  tresult PLUGIN_API tell(int64* pos) override {
    if (pos) *pos = static_cast<int64>(bytes.size());
    return kResultOk;
  }

  std::vector<uint8_t> bytes;

 private:
  size_t capacity;
};

TEST_F(State, AWriteThatDoesNotFitFails) {
  const std::vector<uint8_t> whole = plugin.getState();
  for (size_t room : {size_t{0}, size_t{7}, size_t{8}, size_t{100}, kStateSizeWithoutBypass - 1,
                      kStateSizeWithoutBypass, kStateSizeWithoutBypass + 1, kStateSize}) {
    FullStream stream(room);
    const tresult result = plugin.component->getState(&stream);
    EXPECT_EQ(result == kResultOk, room == kStateSize) << room;
    if (room == kStateSize) {
      EXPECT_EQ(stream.bytes, whole);
    }
  }
}

TEST_P(StateReaders, BytesAfterTheBypassFieldAreNotRead) {
  std::vector<uint8_t> state = editedState(plugin);
  state.insert(state.end(), {0xFF, 0xFF, 0xFF});
  PluginInstance other;
  ASSERT_EQ(other.initialize(), kResultOk);
  EXPECT_EQ(read(other, state), kResultTrue);
  state.resize(kStateSize);
  EXPECT_EQ(other.getState(), state);
}

TEST_P(StateReaders, AStateOfALongerListTakesItsBypassFromTheNextValue) {
  std::vector<uint8_t> state = plugin.getState();
  setStateValue(state, kVolumePosition, 0.25);
  std::vector<uint8_t> longer(state.begin(), state.begin() + 8 + 8 * kValueCount);
  const std::vector<uint8_t> eightyFirst = {0x01, 0x00, 0, 0, 0, 0, 0, 0};  // bypass on, if read as one
  longer.insert(longer.end(), eightyFirst.begin(), eightyFirst.end());
  longer.insert(longer.end(), {0x00, 0x00});  // its own bypass field: off
  EXPECT_EQ(read(plugin, longer), kResultTrue);
  const std::vector<uint8_t> now = plugin.getState();
  EXPECT_EQ(stateValue(now, kVolumePosition), 0.25);
  EXPECT_EQ(stateBypass(now), 1);
}

TEST_F(State, SetComponentStateAfterSetStateWithTheSameStreamChangesNothingFurther) {
  std::vector<uint8_t> state = plugin.getState();
  setStateValue(state, kMaxPolyPosition, 4.0);
  setStateValue(state, kVolumePosition, 0.375);
  ASSERT_EQ(plugin.setState(state), kResultTrue);
  const std::vector<NoteEvent> first = {{0, true, 60, 1.0f}, {10, true, 64, 1.0f}};
  const Stereo before = renderPlugin(plugin, first, 512);

  ASSERT_EQ(plugin.setComponentState(state), kResultTrue);
  const Stereo after = renderPlugin(plugin, {}, 1024);

  EngineReference engine;
  engine.setParam(0, 4.0);
  engine.setParam(3, 0.375);
  const std::vector<float> expected = engine.render(first, 1536);
  EXPECT_EQ(before.left, std::vector<float>(expected.begin(), expected.begin() + 512));
  EXPECT_EQ(after.left, std::vector<float>(expected.begin() + 512, expected.end()));
  const std::vector<uint8_t> now = plugin.getState();
  for (size_t p = 0; p < kValueCount; ++p) EXPECT_EQ(stateValue(now, p), stateValue(state, p)) << p;
  EXPECT_EQ(stateBypass(now), stateBypass(state));
}

}  // namespace
}  // namespace test_host
