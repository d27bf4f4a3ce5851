// How a host ends notes: note-offs, note-ons of velocity 0 as keyboards send their note-offs,
// and its panic, All Notes Off (controller 123) and All Sound Off (120), which it sends as the
// parameter the plug-in's MIDI mapping names for the controller.
#include "fixtures.hpp"
#include "render_support.hpp"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

constexpr int32 kBlock = 512;
constexpr ParamID kMaxPoly = 0;
constexpr ParamID kEnv0Release = 50;
// The start patch ends a note with the short fade of a stolen one, as All Sound Off does.
constexpr int64_t kFade = 441;

struct Controller {
  int64_t frame;  // a block's first frame: the plug-in takes a parameter change for the whole block
  CtrlNumber number;
  int16 channel;
  double value;
};

ParamID mappedParameter(PluginInstance& plugin, int16 channel, CtrlNumber number) {
  IMidiMapping* mapping = nullptr;
  if (plugin.component->queryInterface(IMidiMapping::iid, reinterpret_cast<void**>(&mapping)) != kResultOk) {
    ADD_FAILURE() << "no MIDI mapping";
    return 0;
  }
  ParamID id = 0;
  EXPECT_EQ(mapping->getMidiControllerAssignment(0, channel, number, id), kResultTrue);
  mapping->release();
  return id;
}

// The notes and the controller at their frames, in blocks of 512, after `setup` (plain values)
// in the first block; both channels must agree.
std::vector<float> play(PluginInstance& plugin, const std::vector<NoteEvent>& notes,
                        const std::vector<std::pair<ParamID, double>>& setup,
                        const std::optional<Controller>& controller, int64_t frames,
                        const std::vector<Controller>& others = {}) {
  std::vector<float> out;
  for (int64_t start = 0; start < frames; start += kBlock) {
    EventList events;
    for (const NoteEvent& e : notes) {
      if (e.frame < start || e.frame >= start + kBlock) continue;
      const auto offset = static_cast<int32>(e.frame - start);
      if (e.on) {
        events.noteOn(offset, e.pitch, e.velocity);
      } else {
        events.noteOff(offset, e.pitch);
      }
    }
    ParameterChanges changes;
    if (start == 0) {
      for (auto [id, plain] : setup) changes.add(id, {{0, plugin.controller->plainParamToNormalized(id, plain)}});
    }
    std::vector<Controller> controllers = others;
    if (controller) controllers.push_back(*controller);
    for (const Controller& cc : controllers) {
      if (cc.frame < start || cc.frame >= start + kBlock) continue;
      const auto offset = static_cast<int32>(cc.frame - start);
      changes.add(mappedParameter(plugin, cc.channel, cc.number), {{offset, cc.value}});
    }
    const RenderedBlock block = plugin.process(kBlock, &events, &changes);
    EXPECT_EQ(block.right, block.left);
    out.insert(out.end(), block.left.begin(), block.left.end());
  }
  out.resize(static_cast<size_t>(frames));
  return out;
}

std::vector<float> playOnAFreshInstance(const std::vector<NoteEvent>& notes,
                                        const std::vector<std::pair<ParamID, double>>& setup, int64_t frames) {
  PluginInstance other;
  EXPECT_EQ(other.initialize(), kResultOk);
  EXPECT_TRUE(other.start(48000.0, kBlock));
  return play(other, notes, setup, std::nullopt, frames);
}

// The first frame from which every sample is exactly 0 to the end, or -1.
int64_t silentFrom(const std::vector<float>& x) {
  int64_t n = static_cast<int64_t>(x.size());
  while (n > 0 && x[static_cast<size_t>(n - 1)] == 0.0f) --n;
  return n == static_cast<int64_t>(x.size()) ? -1 : n;
}

float peak(const std::vector<float>& x, int64_t from, int64_t to) {
  float p = 0.0f;
  for (int64_t i = from; i < to; ++i) p = std::max(p, std::fabs(x[static_cast<size_t>(i)]));
  return p;
}

float largestStep(const std::vector<float>& x, int64_t from, int64_t to) {
  float step = 0.0f;
  for (int64_t i = from + 1; i < to; ++i) {
    step = std::max(step, std::fabs(x[static_cast<size_t>(i)] - x[static_cast<size_t>(i - 1)]));
  }
  return step;
}

const int16 kChord[] = {48, 60, 64, 67};  // C3, C4, E4, G4

enum class Ending { NoteOffs, VelocityZero, VelocityZeroOfAKeyNotHeld, AllNotesOff, AllSoundOff, OtherControllers };

struct EndingCase {
  const char* what;
  Ending ending;
  int64_t end;           // the frame the ending comes at
  double release;        // "env0 release" in seconds; 0 is the start patch's
  int16 channel = 0;     // of a controller
  double value = 0.0;    // of a controller, normalized
  int64_t silentBy = 0;  // frames after the end by which the output is exactly 0 for good; 0: never
  int64_t soundingAt = 0;  // frames after the end: the 100 before still sound
};

// Names the case in test listings.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.what; }

class ChordEndings : public PlayingPlugin, public ::testing::WithParamInterface<EndingCase> {};

// C3-C4-E4-G4 at full velocity, ended as the row says. Ended by anything but All Sound Off, the
// chord plays as ended by note-offs at the same frame (or, for a key not held, as not ended at
// all); All Sound Off fades it within the short fade, with no step larger than the held chord's.
// The controllers beside the two change nothing.
TEST_P(ChordEndings, EndTheChordAsItsNoteOffsWould) {
  const EndingCase& c = GetParam();
  const int64_t frames = c.end + 48000;
  std::vector<NoteEvent> notes;
  for (int16 key : kChord) notes.push_back({0, true, key, 1.0f});
  const std::vector<NoteEvent> notEnded = notes;
  std::vector<NoteEvent> endedByNoteOffs = notes;
  for (int16 key : kChord) endedByNoteOffs.push_back({c.end, false, key});
  std::optional<Controller> controller;
  switch (c.ending) {
    case Ending::NoteOffs: notes = endedByNoteOffs; break;
    case Ending::VelocityZero:
      for (int16 key : kChord) notes.push_back({c.end, true, key, 0.0f});
      break;
    case Ending::VelocityZeroOfAKeyNotHeld: notes.push_back({c.end, true, 62, 0.0f}); break;
    case Ending::AllNotesOff: controller = Controller{c.end, 123, c.channel, c.value}; break;
    case Ending::AllSoundOff: controller = Controller{c.end, 120, c.channel, c.value}; break;
    case Ending::OtherControllers: break;
  }
  std::vector<std::pair<ParamID, double>> setup;
  if (c.release > 0.0) setup.push_back({kEnv0Release, c.release});

  std::vector<Controller> others;
  if (c.ending == Ending::OtherControllers) {
    const CtrlNumber numbers[] = {119, 121, 122, 124, 127};
    for (CtrlNumber number : numbers) others.push_back({c.end, number, c.channel, c.value});
  }
  const std::vector<float> out = play(plugin, notes, setup, controller, frames, others);
  ASSERT_GT(peak(out, c.end - kBlock, c.end), 0.5f) << "the chord sounds until its end";
  if (c.ending == Ending::AllSoundOff) {
    const std::vector<float> untilTheEnd(out.begin(), out.begin() + c.end);
    const std::vector<float> held = playOnAFreshInstance(notes, setup, c.end);
    EXPECT_EQ(untilTheEnd, held);
    EXPECT_LE(largestStep(out, c.end - 1, frames), largestStep(out, c.end - 2048, c.end)) << "a click";
  } else {
    const bool ends = c.ending != Ending::VelocityZeroOfAKeyNotHeld && c.ending != Ending::OtherControllers;
    EXPECT_EQ(out, playOnAFreshInstance(ends ? endedByNoteOffs : notEnded, setup, frames));
  }
  const int64_t silent = silentFrom(out);
  if (c.silentBy > 0) {
    EXPECT_GT(silent, c.end);
    EXPECT_LE(silent, c.end + c.silentBy) << "exact silence after the release";
  } else {
    EXPECT_EQ(silent, -1);
  }
  EXPECT_GT(peak(out, c.end + c.soundingAt - 100, c.end + c.soundingAt), 0.0f);
}

constexpr int64_t kMidBlock = 20 * kBlock + 301;
// The short fade lasts kFade frames and is heard through most of them; a release of 0.5 s
// lasts 24000 frames at 48 kHz.
constexpr int64_t kFadeOver = kFade + 1;
constexpr int64_t kFadeHeard = kFade - 40;
constexpr int64_t kReleaseOver = 24000 + 1;
constexpr int64_t kReleaseHeard = 24000 - 1000;
constexpr int64_t kBlockStart = 20 * kBlock;

INSTANTIATE_TEST_SUITE_P(
    Endings, ChordEndings,
    ::testing::Values(
        EndingCase{"note_offs", Ending::NoteOffs, kMidBlock, 0.0, 0, 0.0, kFadeOver, kFadeHeard},
        EndingCase{"velocity_zero", Ending::VelocityZero, kMidBlock, 0.0, 0, 0.0, kFadeOver, kFadeHeard},
        EndingCase{"velocity_zero_at_a_block_start", Ending::VelocityZero, kBlockStart, 0.0, 0, 0.0, kFadeOver,
                   kFadeHeard},
        EndingCase{"velocity_zero_on_a_blocks_last_frame", Ending::VelocityZero, kBlockStart - 1, 0.0, 0, 0.0,
                   kFadeOver, kFadeHeard},
        EndingCase{"velocity_zero_long_release", Ending::VelocityZero, kMidBlock, 0.5, 0, 0.0, kReleaseOver,
                   kReleaseHeard},
        EndingCase{"velocity_zero_of_a_key_not_held", Ending::VelocityZeroOfAKeyNotHeld, kMidBlock, 0.0, 0, 0.0, 0,
                   48000},
        EndingCase{"all_notes_off", Ending::AllNotesOff, kBlockStart, 0.0, 0, 0.0, kFadeOver, kFadeHeard},
        EndingCase{"all_notes_off_channel_16_value_1", Ending::AllNotesOff, kBlockStart, 0.0, 15, 1.0, kFadeOver,
                   kFadeHeard},
        EndingCase{"all_notes_off_long_release", Ending::AllNotesOff, kBlockStart, 0.5, 9, 0.0, kReleaseOver,
                   kReleaseHeard},
        EndingCase{"other_controllers", Ending::OtherControllers, kBlockStart, 0.0, 0, 0.0, 0, 48000},
        EndingCase{"other_controllers_value_1", Ending::OtherControllers, kBlockStart, 0.0, 4, 1.0, 0, 48000},
        EndingCase{"all_sound_off", Ending::AllSoundOff, kBlockStart, 0.0, 0, 0.0, kFadeOver, kFadeHeard},
        EndingCase{"all_sound_off_long_release", Ending::AllSoundOff, kBlockStart, 0.5, 9, 0.0, kFadeOver, kFadeHeard},
        EndingCase{"all_sound_off_channel_16_value_1_long_release", Ending::AllSoundOff, kBlockStart, 0.5, 15, 1.0,
                   kFadeOver, kFadeHeard}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

struct PanicCase {
  const char* what;
  std::vector<NoteEvent> notes;
  CtrlNumber controller;
  int64_t at;                   // a block's first frame
  std::vector<int16> keysDown;  // All Notes Off: the note-offs it stands for, in their order
  double maxPoly = 6.0;
  int64_t silentBy = 0;  // All Sound Off: the frame by which all is silent; 0: the fade's end
};

// Names the case in test listings.
void PrintTo(const PanicCase& c, std::ostream* os) { *os << c.what; }

class PanicOnWaitingNotes : public PlayingPlugin, public ::testing::WithParamInterface<PanicCase> {};

// A C4 struck while the last C4 still fades starts late, when the fade ends, and keeps its length
// (its release put off as long); a note that finds every stack held waits for one. All Sound
// Off ends all of these within the short fade, and none starts afterwards, whatever note-offs
// follow; All Notes Off plays as the note-offs of the keys held at that frame.
TEST_P(PanicOnWaitingNotes, EndThemAsTheControllerSays) {
  const PanicCase& c = GetParam();
  const int64_t frames = c.at + 4096;
  const std::vector<std::pair<ParamID, double>> setup = {{kMaxPoly, c.maxPoly}};
  const std::vector<float> out = play(plugin, c.notes, setup, Controller{c.at, c.controller, 0, 0.0}, frames);
  ASSERT_GT(peak(out, c.at - 100, c.at), 0.0f) << "something sounds until the controller";
  if (c.controller == 120) {
    const int64_t silent = silentFrom(out);
    EXPECT_GT(silent, c.at);
    EXPECT_LE(silent, c.silentBy > 0 ? c.silentBy : c.at + kFade + 1);
  } else {
    std::vector<NoteEvent> released = c.notes;
    for (int16 key : c.keysDown) released.push_back({c.at, false, key});
    std::stable_sort(released.begin(), released.end(), [](const NoteEvent& a, const NoteEvent& b) {
      return a.frame < b.frame;
    });
    EXPECT_EQ(out, playOnAFreshInstance(released, setup, frames));
  }
}

// The fade of the first C4 lasts from its note-off to 441 frames later.
INSTANTIATE_TEST_SUITE_P(
    Notes, PanicOnWaitingNotes,
    ::testing::Values(
        PanicCase{"sound_off_note_waiting_for_the_fade", {{0, true, 60}, {1100, false, 60}, {1200, true, 60},
                                                         {2600, false, 60}}, 120, 1536, {}},
        PanicCase{"sound_off_note_waiting_for_the_fade_its_key_up",
                  {{0, true, 60}, {1100, false, 60}, {1200, true, 60}, {1300, false, 60}}, 120, 1536, {}},
        PanicCase{"sound_off_note_playing_out_its_length",
                  {{0, true, 60}, {1600, false, 60}, {1610, true, 60}, {2030, false, 60}}, 120, 2048, {}},
        PanicCase{"sound_off_note_started_late_key_held",
                  {{0, true, 60}, {1600, false, 60}, {1610, true, 60}, {3000, false, 60}}, 120, 2048, {}},
        PanicCase{"sound_off_note_waiting_for_a_stack",
                  {{0, true, 60}, {100, true, 64}, {1000, false, 60}, {1500, false, 64}}, 120, 512, {}, 1.0},
        // E4's key hangs; a note played after the panic ends, and E4 must not take its stack.
        PanicCase{"sound_off_hung_note_waiting_for_a_stack",
                  {{0, true, 60}, {100, true, 64}, {1100, true, 62}, {1300, false, 62}}, 120, 512, {}, 1.0,
                  1300 + kFade + 1},
        PanicCase{"notes_off_note_waiting_for_the_fade", {{0, true, 60}, {1100, false, 60}, {1200, true, 60}}, 123,
                  1536, {60}},
        PanicCase{"notes_off_note_started_late_key_held", {{0, true, 60}, {1600, false, 60}, {1610, true, 60}}, 123,
                  2048, {60}},
        PanicCase{"notes_off_note_waiting_for_a_stack", {{0, true, 60}, {100, true, 64}}, 123, 512, {64, 60}, 1.0},
        PanicCase{"notes_off_key_struck_twice", {{0, true, 60}, {100, true, 60}}, 123, 512, {60, 60}}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

}  // namespace
}  // namespace test_host
