#include "render_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <sstream>

#include "signal_stats.hpp"
#include "wav.hpp"

#ifndef TOVEK_DEMO_SCORE
#error "TOVEK_DEMO_SCORE must name tools/render/demo.score"
#endif

namespace tovek::render {
namespace {

Score demo_score(double rate) {
  std::ifstream file(TOVEK_DEMO_SCORE);
  std::stringstream text;
  text << file.rdbuf();
  return parse_score(text.str(), rate);
}

TEST(RenderRun, SameScoreGivesTheSameFile) {
  const Score score = demo_score(48000.0);
  RenderSettings settings;
  settings.sample_rate = 48000.0;
  settings.length = *score.end;
  const auto first = render_score(score, settings);
  const auto second = render_score(score, settings);
  EXPECT_EQ(wav_bytes(first, 48000, WavFormat::Float32), wav_bytes(second, 48000, WavFormat::Float32));

  SignalStats stats;
  for (float s : first) stats.add(s);
  EXPECT_EQ(stats.non_finite, 0u);
  EXPECT_GT(stats.peak, 0.05);
  EXPECT_LT(stats.peak, 1.0);
  ASSERT_TRUE(stats.first_sounding.has_value());
  EXPECT_LT(*stats.first_sounding, 100u);
}

TEST(RenderRun, CommandLineSettingsApplyBeforeTheFirstSample) {
  Score score = parse_score("0 on 69 100\n", 44100.0);
  RenderSettings settings;
  settings.length = 2000;
  const auto loud = render_score(score, settings);
  settings.params = {{3, 0.0}};  // master volume
  const auto silent = render_score(score, settings);
  SignalStats a, b;
  for (float s : loud) a.add(s);
  for (float s : silent) b.add(s);
  EXPECT_GT(a.peak, 0.0);
  EXPECT_EQ(b.peak, 0.0);
  EXPECT_FALSE(b.first_sounding.has_value());
}

// Past its range the resonance makes the filters blow up; the score's value is held to it.
TEST(RenderRun, OutOfRangeValueRendersWhatThePluginWould) {
  const Score held = parse_score("0 param \"lpf res\" 1.1\n0 on 60\n", 44100.0);
  const Score top = parse_score("0 param \"lpf res\" 1\n0 on 60\n", 44100.0);
  RenderSettings settings;
  settings.length = 44100;
  const auto samples = render_score(held, settings);
  EXPECT_EQ(samples, render_score(top, settings));
  SignalStats stats;
  for (float s : samples) stats.add(s);
  EXPECT_EQ(stats.non_finite, 0u);
}

struct VoiceCountCase {
  const char* what;
  const char* lines;      // after a C3 held from 0 s
  const char* reference;  // what they must play as
  bool same;
};

template <std::size_t N>
void expect_renders(const VoiceCountCase (&cases)[N]) {
  RenderSettings settings;
  settings.length = 2 * 44100;
  for (const VoiceCountCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto played = render_score(parse_score(std::string("0 on C3\n") + c.lines, 44100.0), settings);
    const auto expected = render_score(parse_score(std::string("0 on C3\n") + c.reference, 44100.0), settings);
    EXPECT_EQ(played == expected, c.same);
  }
}

// Setting a voice count resets the voices; one equal to the count in force is skipped, as the
// plug-in skips a value its host repeats.
TEST(RenderRun, AVoiceCountEqualToTheOneInForceKeepsTheNotes) {
  const VoiceCountCase cases[] = {
      {"max poly at its start value", "1 param \"max poly\" 6\n", "", true},
      {"unison at its start value", "1 param unison 1\n", "", true},
      {"max poly held to its start value", "1 param \"max poly\" 6.2\n", "", true},
      {"max poly twice", "0.5 param \"max poly\" 4\n1 param \"max poly\" 4\n", "0.5 param \"max poly\" 4\n", true},
      {"max poly changed", "1 param \"max poly\" 5\n", "", false},
      {"unison changed", "1 param unison 2\n", "", false},
  };
  expect_renders(cases);
}

// A host's block brings the plug-in its parameter changes before its notes, and one value per
// parameter: the last.
TEST(RenderRun, EventsAtOneSampleArriveAsAHostBlockBringsThem) {
  const VoiceCountCase cases[] = {
      {"a voice count after a note", "1 on E3\n1 param \"max poly\" 4\n", "1 param \"max poly\" 4\n1 on E3\n", true},
      {"a parameter given twice", "1 param \"max poly\" 4\n1 param \"max poly\" 6\n", "", true},
  };
  expect_renders(cases);
}

// The plug-in's process call flushes subnormal numbers to zero; the demo's fading tail holds
// some without it.
TEST(RenderRun, NoSampleIsSubnormal) {
  const Score score = demo_score(44100.0);
  RenderSettings settings;
  settings.length = *score.end;
  const auto samples = render_score(score, settings);
  const auto subnormal =
      std::count_if(samples.begin(), samples.end(), [](float s) { return std::fpclassify(s) == FP_SUBNORMAL; });
  EXPECT_EQ(subnormal, 0);
}

}  // namespace
}  // namespace tovek::render
