/*
 * Tests that drive the built plug-in through its host interfaces and check both what it accepts
 * and what it plays. The bus, sample-size and sample-rate tests offer settings to a fresh instance
 * and check the answer as well as the state left behind. The rendering tests play notes through
 * PlayingPlugin's started instance and compare the output sample for sample with EngineReference,
 * the engine driven directly. Any difference in event timing, velocity conversion or note-off
 * handling therefore shows up as unequal vectors. Each parameterised suite names its cases by
 * their what field, both through PrintTo and in the instantiation's name generator.
 */
#include "fixtures.hpp"
#include "render_support.hpp"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#endif
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

// One offer to setBusArrangements: the input and output arrangements passed, and whether the
// plug-in must accept them.
struct ArrangementCase {
  const char* what;
  std::vector<SpeakerArrangement> inputs;
  std::vector<SpeakerArrangement> outputs;
  bool accepted;
};

// Names the case in test listings.
void PrintTo(const ArrangementCase& c, std::ostream* os) { *os << c.what; }

class BusArrangements : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(BusArrangements, OnlyAMonoOrStereoOutputAndNoInputAreAccepted) {
  PluginInstance plugin;
  ASSERT_EQ(plugin.initialize(), kResultOk);
  auto inputs = GetParam().inputs;
  auto outputs = GetParam().outputs;
  // An empty list is passed as a null pointer with a count of 0, as a host with no buses in that
  // direction would pass it.
  const tresult result = plugin.processor->setBusArrangements(
      inputs.empty() ? nullptr : inputs.data(), static_cast<int32>(inputs.size()),
      outputs.empty() ? nullptr : outputs.data(), static_cast<int32>(outputs.size()));
  EXPECT_EQ(result == kResultTrue, GetParam().accepted);
  SpeakerArrangement now = 0;
  // Whatever the answer, output bus 0 must report the offered arrangement if it was accepted and
  // stereo if it was refused, so a refusal must leave the default in place.
  ASSERT_EQ(plugin.processor->getBusArrangement(kOutput, 0, now), kResultTrue);
  EXPECT_EQ(now, GetParam().accepted ? GetParam().outputs[0] : SpeakerArr::kStereo);
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, BusArrangements,
    ::testing::Values(ArrangementCase{"stereo", {}, {SpeakerArr::kStereo}, true},
                      ArrangementCase{"mono", {}, {SpeakerArr::kMono}, true},
                      ArrangementCase{"surround", {}, {SpeakerArr::k51}, false},
                      ArrangementCase{"none", {}, {SpeakerArr::kEmpty}, false},
                      ArrangementCase{"two_outputs", {}, {SpeakerArr::kStereo, SpeakerArr::kStereo}, false},
                      ArrangementCase{"no_output", {}, {}, false},
                      ArrangementCase{"with_input", {SpeakerArr::kStereo}, {SpeakerArr::kStereo}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// Converts a bus name held as a String128 to ASCII text so it can be compared with a string
// literal.
std::string ascii(const String128 text) {
  char buffer[256];
  UString(const_cast<TChar*>(text), 128).toAscii(buffer, sizeof buffer);
  return buffer;
}

TEST(Buses, OneStereoOutputAndOneSixteenChannelEventInput) {
  PluginInstance plugin;
  ASSERT_EQ(plugin.initialize(), kResultOk);
  EXPECT_EQ(plugin.component->getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(plugin.component->getBusCount(kEvent, kOutput), 0);
  ASSERT_EQ(plugin.component->getBusCount(kAudio, kOutput), 1);
  ASSERT_EQ(plugin.component->getBusCount(kEvent, kInput), 1);
  BusInfo info{};
  ASSERT_EQ(plugin.component->getBusInfo(kAudio, kOutput, 0, info), kResultTrue);
  EXPECT_EQ(info.channelCount, 2);
  EXPECT_EQ(ascii(info.name), "Stereo Output");
  ASSERT_EQ(plugin.component->getBusInfo(kEvent, kInput, 0, info), kResultTrue);
  EXPECT_EQ(info.channelCount, 16);
  EXPECT_EQ(ascii(info.name), "Event Input");
}

TEST(SampleSizes, OnlyThirtyTwoBitSamplesAreProcessed) {
  PluginInstance plugin;
  ASSERT_EQ(plugin.initialize(), kResultOk);
  EXPECT_EQ(plugin.processor->canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(plugin.processor->canProcessSampleSize(kSample64), kResultFalse);
  // Offering 64-bit samples in setupProcessing must fail just as canProcessSampleSize says.
  ProcessSetup setup{kRealtime, kSample64, 512, 48000.0};
  EXPECT_NE(plugin.processor->setupProcessing(setup), kResultOk);
}

// The call fails and nothing of it plays; 64-bit output is silenced. An unknown size's buffers
// are not known to hold doubles, so they are left as they are.
TEST(SampleSizes, AProcessCallInARefusedSizeFailsSilencesItsOutputAndPlaysNothing) {
  // Tries 64-bit, a size the plug-in knows and refuses, and 7, a value that names no sample size
  // at all.
  for (const int32 size : {static_cast<int32>(kSample64), 7}) {
    SCOPED_TRACE(size);
    PluginInstance plugin;
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ASSERT_TRUE(plugin.start());
    // Buffers filled with -99 beforehand show which samples the plug-in wrote.
    std::vector<double> left(512, -99.0);
    std::vector<double> right(512, -99.0);
    double* channels[2] = {left.data(), right.data()};
    AudioBusBuffers output{};
    output.numChannels = 2;
    output.channelBuffers64 = channels;
    EventList events;
    events.noteOn(0, 60, 1.0f);
    ProcessData data;
    data.processMode = kRealtime;
    data.symbolicSampleSize = size;
    data.numSamples = 512;
    data.numOutputs = 1;
    data.outputs = &output;
    data.inputEvents = &events;
    EXPECT_NE(plugin.processor->process(data), kResultOk);
    // For 64-bit samples both buffers must be zeroed and both channels flagged silent, with
    // silenceFlags 3 meaning bits 0 and 1. For size 7 the buffers keep -99 and no flag is set.
    const double written = size == kSample64 ? 0.0 : -99.0;
    EXPECT_EQ(left, std::vector<double>(512, written));
    EXPECT_EQ(right, left);
    EXPECT_EQ(output.silenceFlags, size == kSample64 ? 3u : 0u);
    // The next normal block must be silent, which shows that the refused call's note-on was
    // dropped and not kept for later.
    const RenderedBlock next = plugin.process(512);
    EXPECT_EQ(next.result, kResultOk);
    EXPECT_EQ(next.left, std::vector<float>(512, 0.0f));  // the note never reached the engine
  }
}

struct RateCase {
  double rate;
  bool accepted;
};

// Each rate is offered first to a fresh instance, then after a set-up at 48 kHz, which a
// refusal must keep: the next activation renders at it.
TEST(SampleRates, OnlyTheRatesHostsUseAreAcceptedAndARefusedOneKeepsThePreviousSetup) {
  // Rates from 8 kHz to 768 kHz inclusive must be accepted. Rates just outside that range, as well
  // as zero, negative, tiny, NaN and infinite rates, must be refused.
  const RateCase cases[] = {
      {8000.0, true},  {11025.0, true},   {44100.0, true},       {384000.0, true},  {768000.0, true},
      {7999.0, false}, {768001.0, false}, {2.0e6, false},        {1.0e7, false},    {1.0e-40, false},
      {0.0, false},    {-48000.0, false}, {std::nan(""), false}, {HUGE_VAL, false},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.rate);
    PluginInstance plugin;
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, 512, c.rate};
    EXPECT_EQ(plugin.processor->setupProcessing(setup), c.accepted ? kResultOk : kResultFalse) << "fresh";
    // start sets up at 48 kHz and activates, then stop deactivates. The second offer therefore
    // reaches an inactive instance that already has a valid setup.
    ASSERT_TRUE(plugin.start(48000.0, 512));
    plugin.stop();
    EXPECT_EQ(plugin.processor->setupProcessing(setup), c.accepted ? kResultOk : kResultFalse);
    // Activating directly instead of through start keeps whatever the offer left behind: the
    // offered rate, or 48 kHz after a refusal. The reference engine is built at that same rate.
    ASSERT_EQ(plugin.component->setActive(true), kResultOk);
    EventList events;
    events.noteOn(0, 60, 1.0f);
    const RenderedBlock block = plugin.process(256, &events);
    EngineReference engine(c.accepted ? c.rate : 48000.0);
    EXPECT_EQ(block.left, engine.render({{0, true, 60, 1.0f}}, 256));
    plugin.component->setActive(false);
  }
}

using Rendering = PlayingPlugin;

// A few notes at offsets inside and across 512-sample blocks.
const std::vector<NoteEvent> kPhrase = {
    {100, true, 60, 1.0f}, {700, true, 64, 0.5f}, {1100, false, 60},      {1536, true, 67, 0.75f},
    {2047, false, 64},     {2400, false, 67},     {2500, true, 48, 1.0f}, {3000, false, 48},
};

// Renders kPhrase in 512-sample blocks, so its events fall inside blocks and on their edges, such
// as 1536 and 2047. The output must match the per-frame engine render exactly.
TEST_F(Rendering, SamplesEqualTheEngineDrivenDirectlyAndBothChannelsAgree) {
  const Stereo out = renderPlugin(plugin, kPhrase, 4096);
  EngineReference engine;
  const std::vector<float> expected = engine.render(kPhrase, 4096);
  ASSERT_EQ(out.left.size(), expected.size());
  EXPECT_EQ(out.left, expected);
  EXPECT_EQ(out.right, out.left);
  // Guards against a pass on silence: an all-zero output would equal a silent engine's output as
  // well.
  bool sounding = false;
  for (float s : out.left) sounding = sounding || s != 0.0f;
  EXPECT_TRUE(sounding);
}

// Restarts with a mono output bus while still handing over two buffers, so only the first one may
// be written.
TEST_F(Rendering, AMonoOutputGetsChannelZeroOnly) {
  plugin.stop();
  ASSERT_TRUE(plugin.start(48000.0, 512, SpeakerArr::kMono));
  EventList events;
  events.noteOn(0, 60, 1.0f);
  RenderedBlock block = plugin.process(64, &events, nullptr, 2);
  EngineReference engine;
  EXPECT_EQ(block.left, engine.render({{0, true, 60, 1.0f}}, 64));
  // The second buffer must still hold its fill value of -99, because a mono bus has no channel 1.
  EXPECT_EQ(block.right, std::vector<float>(64, -99.0f));
}

struct EventCase {
  const char* what;
  std::vector<std::pair<int32, int16>> noteOns;  // offset, pitch as the host sends them
  std::vector<NoteEvent> engineEvents;           // what the engine must have received
  int16 channel;
};

// Names the case in test listings.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class NoteEvents : public PlayingPlugin, public ::testing::WithParamInterface<EventCase> {};

// Renders two blocks, because an event moved to the first block's end is mostly heard in the
// second. The joined left channel is compared with the engine fed the expected events.
TEST_P(NoteEvents, ReachTheEngineAsAHostMeansThem) {
  EventList events;
  for (auto [offset, pitch] : GetParam().noteOns) events.noteOn(offset, pitch, 1.0f, GetParam().channel);
  RenderedBlock first = plugin.process(512, &events);
  RenderedBlock second = plugin.process(512);
  std::vector<float> out = first.left;
  out.insert(out.end(), second.left.begin(), second.left.end());
  EngineReference engine;
  EXPECT_EQ(out, engine.render(GetParam().engineEvents, 1024));
}

// Offsets past the block are clamped to its last frame (900 becomes 511) and negative ones to 0.
// Pitches outside 0 to 127 are dropped and the channel is ignored. An event earlier than the one
// before it is taken at that one's offset, so the note sent at 100 sounds at 300.
INSTANTIATE_TEST_SUITE_P(
    Events, NoteEvents,
    ::testing::Values(EventCase{"inside", {{37, 60}}, {{37, true, 60, 1.0f}}, 0},
                      EventCase{"any_channel", {{37, 60}}, {{37, true, 60, 1.0f}}, 9},
                      EventCase{"after_the_block", {{900, 60}}, {{511, true, 60, 1.0f}}, 0},
                      EventCase{"before_the_block", {{-5, 60}}, {{0, true, 60, 1.0f}}, 0},
                      EventCase{"pitch_too_high", {{10, 128}, {20, 200}}, {}, 0},
                      EventCase{"pitch_negative", {{10, -1}}, {}, 0},
                      EventCase{
                          "out_of_order", {{300, 64}, {100, 60}}, {{300, true, 64, 1.0f}, {300, true, 60, 1.0f}}, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

struct VelocityForm {
  const char* what;
  float (*sent)(int k);  // MIDI velocity k as a host hands it over, 0 to 1
};

// Names the case in test listings.
void PrintTo(const VelocityForm& c, std::ostream* os) { *os << c.what; }

class HostVelocities : public PlayingPlugin, public ::testing::WithParamInterface<VelocityForm> {};

// Velocity k, 0 to 127, one short note each, 64 frames apart; on note k, so that every note
// starts afresh (a note taken over by a sounding one of the same pitch keeps its velocity).
TEST_P(HostVelocities, ReachTheEngineAsTheMidiVelocitiesTheyStandFor) {
  // Each note lasts 48 of its 64 frames, so 128 notes cover 8192 frames with 16 frames of release
  // between them.
  constexpr int64_t kSpacing = 64;
  std::vector<NoteEvent> sent;
  std::vector<MidiNote> received;
  for (int k = 0; k <= 127; ++k) {
    const auto note = static_cast<uint8_t>(k);
    sent.push_back({k * kSpacing, true, note, GetParam().sent(k)});
    sent.push_back({k * kSpacing + 48, false, note});
    // Velocity 0 is MIDI's note-off; this key is not held, so it ends nothing.
    received.push_back({k * kSpacing, k > 0, note, static_cast<uint8_t>(k)});
    received.push_back({k * kSpacing + 48, false, note});
  }
  const Stereo out = renderPlugin(plugin, sent, 128 * kSpacing);
  EngineReference engine;
  const std::vector<float> expected = engine.renderMidi(received, 128 * kSpacing);
  ASSERT_EQ(out.left.size(), expected.size());
  // Compares each note's 64-frame slot on its own, so that a failure names the velocity that went
  // wrong.
  for (int k = 0; k <= 127; ++k) {
    const auto from = out.left.begin() + k * kSpacing;
    const auto wanted = expected.begin() + k * kSpacing;
    EXPECT_TRUE(std::equal(from, from + kSpacing, wanted)) << "velocity " << k;
  }
}

// Two ways a host may compute k/127 in float. They can differ in the last bit, and both must still
// round to k.
INSTANTIATE_TEST_SUITE_P(
    Forms, HostVelocities,
    ::testing::Values(VelocityForm{"divided", [](int k) { return static_cast<float>(k) / 127.0f; }},
                      VelocityForm{"times_the_step", [](int k) { return static_cast<float>(k) * (1.0f / 127.0f); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

struct SoftVelocityCase {
  const char* what;
  float velocity;
  bool holds;  // a note of MIDI velocity 0; else the note-off of the held C4
};

// Names the case in test listings.
void PrintTo(const SoftVelocityCase& c, std::ostream* os) { *os << c.what; }

class SoftVelocities : public PlayingPlugin, public ::testing::WithParamInterface<SoftVelocityCase> {};

// A second C4 under the held one: only a velocity of exactly 0 is a note-off; one that rounds to
// MIDI velocity 0 is a very soft note and sounds beside the first.
TEST_P(SoftVelocities, OnlyAVelocityOfZeroEndsTheNote) {
  // A full-velocity C4 (127) is held. The second C4 at frame 100 must reach the engine either as a
  // velocity-0 note sounding beside it or, when holds is false, as its release.
  const SoftVelocityCase& c = GetParam();
  EventList events;
  events.noteOn(0, 60, 1.0f);
  events.noteOn(100, 60, c.velocity);
  RenderedBlock block = plugin.process(512, &events);
  EngineReference engine;
  EXPECT_EQ(block.left, engine.renderMidi({{0, true, 60, 127}, {100, c.holds, 60, 0}}, 512));
}

// -0.0f compares equal to 0.0f and so is a note-off as well. denorm_min and 0.49/127 scale to less
// than half a step and round to velocity 0, but they are not zero and must sound.
INSTANTIATE_TEST_SUITE_P(
    Velocities, SoftVelocities,
    ::testing::Values(SoftVelocityCase{"zero", 0.0f, false}, SoftVelocityCase{"negative_zero", -0.0f, false},
                      SoftVelocityCase{"smallest_above_zero", std::numeric_limits<float>::denorm_min(), true},
                      SoftVelocityCase{"just_under_half_a_step", 0.49f / 127.0f, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A host may send a zero-sample call carrying only events. Its note-off must act at the point
// where that call sits on the timeline, frame 512, so the following block matches a continuous
// render with the release at 512.
TEST_F(Rendering, AZeroSampleCallDeliversItsNoteOffSoNoNoteSticks) {
  EventList on;
  on.noteOn(10, 60, 1.0f);
  RenderedBlock first = plugin.process(512, &on);
  EventList off;
  off.noteOff(0, 60);
  EXPECT_EQ(plugin.process(0, &off).result, kResultOk);
  RenderedBlock second = plugin.process(512);

  EngineReference engine;
  const std::vector<float> expected = engine.render({{10, true, 60, 1.0f}, {512, false, 60}}, 1024);
  EXPECT_EQ(first.left, std::vector<float>(expected.begin(), expected.begin() + 512));
  EXPECT_EQ(second.left, std::vector<float>(expected.begin() + 512, expected.end()));
}

struct ShortNoteCase {
  const char* what;
  int64_t releaseFirst;  // the first C4's note-off: its fade lasts 441 samples
  int64_t strike;        // C4 again, during that fade
  int64_t length;        // samples until its note-off
};

// Names the case in test listings.
void PrintTo(const ShortNoteCase& c, std::ostream* os) { *os << c.what; }

class ShortNotes : public PlayingPlugin, public ::testing::WithParamInterface<ShortNoteCase> {};

// A short C4 while the last C4 still fades, as a drum pad sends it, in 512-sample blocks. The
// start patch ends a note with a 441-sample fade; the new C4 starts when the old one's ends and
// keeps its length, whether its note-off comes before that or after: until its release the
// output is the one of the same C4 held for 4000 samples, and it is heard.
TEST_P(ShortNotes, OnAFadingKeyAreHeardAndTheFadeIsNotCut) {
  const ShortNoteCase& c = GetParam();
  // The same four events each time; only the second C4's length changes.
  auto notes = [&c](int64_t length) {
    return std::vector<NoteEvent>{
        {0, true, 60}, {c.releaseFirst, false, 60}, {c.strike, true, 60}, {c.strike + length, false, 60}};
  };
  // 2400 frames past the second strike leave room for the wait for the fade, the short note and
  // its release.
  const int64_t frames = c.strike + 2400;
  const Stereo shortNote = renderPlugin(plugin, notes(c.length), frames);
  // A second instance plays the same notes with the second C4 held for 4000 samples. It shows what
  // the short note must sound like up to its release.
  PluginInstance other;
  ASSERT_EQ(other.initialize(), kResultOk);
  ASSERT_TRUE(other.start(48000.0, 512));
  const Stereo heldNote = renderPlugin(other, notes(4000), frames);
  EngineReference engine;
  EXPECT_EQ(shortNote.left, engine.render(notes(c.length), frames));
  EXPECT_EQ(shortNote.right, shortNote.left);

  // The old note's fade ends 441 samples after releaseFirst, so the new C4 starts at releaseFirst
  // + 442. For within_one_block that is 1600 + 442 = 2042, and the two renders must agree up to
  // 2042 + 50 + 1 = 2093.
  const int64_t start = c.releaseFirst + 442;
  const int64_t sameUntil = start + c.length + 1;
  ASSERT_LT(sameUntil, frames);
  EXPECT_EQ(std::vector<float>(shortNote.left.begin(), shortNote.left.begin() + sameUntil),
            std::vector<float>(heldNote.left.begin(), heldNote.left.begin() + sameUntil));
  // The largest absolute sample from the new note's start to the end of the render.
  auto peakFrom = [start](const std::vector<float>& x) {
    float peak = 0.0f;
    for (auto it = x.begin() + start; it != x.end(); ++it) peak = std::max(peak, std::fabs(*it));
    return peak;
  };
  // The held note must be clearly audible, and the short one must reach at least half its peak, so
  // a short note swallowed by the fade fails.
  EXPECT_GT(peakFrom(heldNote.left), 0.3f);
  EXPECT_GE(peakFrom(shortNote.left), 0.5f * peakFrom(heldNote.left));
}

INSTANTIATE_TEST_SUITE_P(Notes, ShortNotes,
                         ::testing::Values(ShortNoteCase{"within_one_block", 1600, 1700, 50},
                                           ShortNoteCase{"across_blocks", 1900, 2040, 20},
                                           ShortNoteCase{"on_one_frame", 1600, 1700, 0},
                                           ShortNoteCase{"held_just_past_the_fade", 1900, 2040, 303},
                                           ShortNoteCase{"held_well_past_the_fade", 1600, 1700, 600}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

// Zero channels gives no output bus data. The note-on must still reach the engine and be heard in
// the next block, the second half of a 1024-frame reference.
TEST_F(Rendering, WithoutOutputBuffersNotesStillArriveAndNothingIsWritten) {
  EventList on;
  on.noteOn(0, 60, 1.0f);
  EXPECT_EQ(plugin.process(512, &on, nullptr, 0).result, kResultOk);
  RenderedBlock next = plugin.process(512);
  EngineReference engine;
  const std::vector<float> expected = engine.render({{0, true, 60, 1.0f}}, 1024);
  EXPECT_EQ(next.left, std::vector<float>(expected.begin() + 512, expected.end()));
}

// Channel 1's pointer is null. The call must still succeed, skip that channel and write channel 0
// in full.
TEST_F(Rendering, AMissingChannelBufferIsLeftAloneAndTheOtherIsWritten) {
  std::vector<float> left(64, -99.0f);
  float* channels[2] = {left.data(), nullptr};
  AudioBusBuffers output{};
  output.numChannels = 2;
  output.channelBuffers32 = channels;
  EventList events;
  events.noteOn(0, 60, 1.0f);
  ProcessData data;
  data.numSamples = 64;
  data.numOutputs = 1;
  data.outputs = &output;
  data.inputEvents = &events;
  EXPECT_EQ(plugin.processor->process(data), kResultOk);
  EngineReference engine;
  EXPECT_EQ(left, engine.render({{0, true, 60, 1.0f}}, 64));
}

TEST_F(Rendering, TheCallersFloatingPointModeIsRestoredAfterEachBlock) {
#if defined(__SSE2__) || defined(_M_X64)
  // Reads the SSE control and status register before a block and again after it. Whatever modes
  // the plug-in sets while processing, the caller's modes must be back afterwards.
  const unsigned int before = _mm_getcsr();
  EventList events;
  events.noteOn(0, 60, 1.0f);
  plugin.process(512, &events);
  EXPECT_EQ(_mm_getcsr(), before);
#else
  GTEST_SKIP() << "no SSE control register here";
#endif
}

}  // namespace
}  // namespace test_host
