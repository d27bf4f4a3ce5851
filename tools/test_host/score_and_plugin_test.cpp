// tovek-render's promise: a score renders as the plug-in plays the same events from a host,
// sample for sample. Each case is rendered by the tool's own parser and score player and played
// through the plug-in as a host plays it: notes as MIDI events (velocity k as k / 127), each
// parameter change in its host's 0 to 1, at the start of a block of its own.
#include "fixtures.hpp"
#include "render_support.hpp"

#include "render_run.hpp"
#include "score.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#ifndef TOVEK_DEMO_SCORE
#error "TOVEK_DEMO_SCORE must name tools/render/demo.score"
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

using tovek::render::Score;
using tovek::render::ScoreEvent;

constexpr double kRate = 48000.0;  // the fixture's
constexpr int64_t kMaxBlock = 512;

// What the host sends for the score's events, each event in the block that holds its frame; a
// block starts wherever a parameter changes.
std::vector<float> playThroughPlugin(PluginInstance& plugin, const Score& score, int64_t frames) {
  const std::vector<ScoreEvent>& events = score.events;
  std::vector<float> out;
  size_t next = 0;
  for (int64_t start = 0; start < frames;) {
    int64_t end = std::min(start + kMaxBlock, frames);
    for (const ScoreEvent& e : events) {
      const auto at = static_cast<int64_t>(e.sample);
      if (e.kind == ScoreEvent::Kind::Param && at > start && at < end) end = at;
    }
    EventList notes;
    ParameterChanges changes;
    std::vector<ParamID> changed;  // one queue per parameter, in the order they first change
    std::vector<std::vector<std::pair<int32, double>>> points;
    for (; next < events.size() && static_cast<int64_t>(events[next].sample) < end; ++next) {
      const ScoreEvent& e = events[next];
      const auto offset = static_cast<int32>(static_cast<int64_t>(e.sample) - start);
      switch (e.kind) {
        case ScoreEvent::Kind::NoteOn: notes.noteOn(offset, e.note, static_cast<float>(e.velocity) / 127.0f); break;
        case ScoreEvent::Kind::NoteOff: notes.noteOff(offset, e.note); break;
        case ScoreEvent::Kind::Param: {
          const double normalized = plugin.controller->plainParamToNormalized(e.param, e.value);
          const auto found = std::find(changed.begin(), changed.end(), e.param);
          if (found == changed.end()) {
            changed.push_back(e.param);
            points.push_back({{offset, normalized}});
          } else {
            points[static_cast<size_t>(found - changed.begin())].push_back({offset, normalized});
          }
          break;
        }
      }
    }
    for (size_t i = 0; i < changed.size(); ++i) changes.add(changed[i], points[i]);
    const RenderedBlock block = plugin.process(static_cast<int32>(end - start), &notes, &changes);
    out.insert(out.end(), block.left.begin(), block.left.end());
    start = end;
  }
  return out;
}

std::string demoScore() {
  std::ifstream file(TOVEK_DEMO_SCORE);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Velocity k on note k, one short note each, 64 samples apart: every note starts afresh.
std::string everyVelocity() {
  std::ostringstream s;
  for (int k = 0; k <= 127; ++k)
    s << k * 64 << "smp on " << k << " " << k << "\n" << k * 64 + 48 << "smp off " << k << "\n";
  s << 128 * 64 << "smp end\n";
  return s.str();
}

struct ScoreCase {
  std::string what;
  std::string score;
  std::string warning = "";  // the one warning the score gives, if any
  std::string refusal = "";  // the score error, for a score the tool refuses
};

// Names the case in test listings.
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.what; }

std::vector<ScoreCase> scoreCases() {
  return {
      {"every_velocity", everyVelocity()},
      // A voice count equal to the one in force: the held C3 plays on.
      {"max_poly_repeated", "0 on C3\n1 param \"max poly\" 6\n1.5 end\n"},
      {"unison_repeated", "0 on C3\n1 param unison 1\n1.5 end\n"},
      {"voice_count_changed", "0 on C3\n1 param \"max poly\" 5\n1.5 end\n"},
      {"velocity_past_midi", "0 on C4 255\n0.5 end\n", "line 1: velocity 255 lies outside 0 to 127; 127 is used"},
      {"note_past_midi", "0 on C4\n0 on 200 100\n0.5 end\n", "", "line 2: note 200 lies outside 0 to 127"},
      // Velocity 0 is a note-off: of a key not held it does nothing, of a held one it ends it.
      {"velocity_zero", "0 on C4 0\n0.1 on E4\n0.3 off C4\n0.5 end\n"},
      {"velocity_zero_of_a_held_key", "0 on C4\n0 on E4\n0.2 on C4 0\n0.3 on E4 0\n0.5 end\n"},
      {"note_off_not_held", "0 on C4\n0.1 off D4\n0.2 off C4\n0.3 off C4\n0.5 end\n"},
      {"voice_count_after_a_note", "0 on C3\n0.5 on E3\n0.5 param \"max poly\" 4\n1 end\n"},
      {"parameter_twice_at_one_sample", "0 on C3\n0.5 param \"max poly\" 4\n0.5 param \"max poly\" 6\n1 end\n"},
      {"held_values",
       "0 param \"lpf res\" 1\n0 param \"max poly\" 3.7\n0 on C3\n0 on E3\n0 on G3\n0 on B3\n0 on D4\n0.5 end\n",
       "line 2: \"max poly\" 3.7 is not a whole number; 4 is used"},
      // Its tail fades through subnormal numbers.
      {"demo", demoScore()},
  };
}

class ScoreAndPlugin : public PlayingPlugin, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreAndPlugin, PlaySampleForSampleAlike) {
  const ScoreCase& c = GetParam();
  Score score;
  try {
    score = tovek::render::parse_score(c.score, kRate);
  } catch (const tovek::render::ScoreError& e) {
    EXPECT_EQ(e.what(), c.refusal);
    return;
  }
  ASSERT_EQ(c.refusal, "") << "the score was taken";
  EXPECT_EQ(score.warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
  ASSERT_TRUE(score.end.has_value());

  tovek::render::RenderSettings settings;
  settings.sample_rate = kRate;
  settings.length = *score.end;
  const std::vector<float> rendered = tovek::render::render_score(score, settings);
  const std::vector<float> played = playThroughPlugin(plugin, score, static_cast<int64_t>(*score.end));
  ASSERT_EQ(rendered.size(), played.size());
  size_t first = 0;
  while (first < played.size() && std::memcmp(&rendered[first], &played[first], sizeof(float)) == 0) ++first;
  EXPECT_EQ(first, played.size()) << "first different sample " << first << ": tool " << rendered[first] << ", plug-in "
                                  << played[first];
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](float s) { return s != 0.0f; }));
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreAndPlugin, ::testing::ValuesIn(scoreCases()),
                         [](const auto& testInfo) { return testInfo.param.what; });

}  // namespace
}  // namespace test_host
