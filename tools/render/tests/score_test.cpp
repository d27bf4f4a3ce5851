/*
 * Tests the score text parser. Each line gives a time, a command and its arguments. parse_score
 * turns times into sample counts at the given rate and sorts events by sample, keeping file order
 * at equal samples. It holds out-of-range values with a warning and throws ScoreError naming the
 * line for anything it cannot take. parse_note is tested alone because it converts names and
 * numbers with no range check; the 0 to 127 bound comes from parse_score.
 */
#include "score.hpp"

#include <gtest/gtest.h>

namespace tovek::render {
namespace {

using Kind = ScoreEvent::Kind;

TEST(Score, ParsesEventsInTimeOrder) {
  // A bare time is seconds, "s" also marks seconds, "smp" marks samples, and "+" adds to the
  // previous line's time: +0.25 after 0 gives 11025 at 44100 Hz. The end line sets score.end, 2 s
  // being 88200, and adds no event, so five events remain.
  const char* text = R"(# a phrase
0.5   on  C4 90
0     on  64          # default velocity
+0.25 off 64
1s    param "lpf cutoff" 2000
44100smp param 71 on
2     end
)";
  Score score = parse_score(text, 44100.0);
  ASSERT_EQ(score.events.size(), 5u);
  // No velocity means 100. "lpf cutoff" resolves to index 40, and "on" for index 71 becomes 1.0.
  // Both parameter changes fall on sample 44100 and keep their file order.
  EXPECT_EQ(score.events[0], (ScoreEvent{0, Kind::NoteOn, 64, 100, 0, 0.0}));
  EXPECT_EQ(score.events[1], (ScoreEvent{11025, Kind::NoteOff, 64, 0, 0, 0.0}));
  EXPECT_EQ(score.events[2], (ScoreEvent{22050, Kind::NoteOn, 60, 90, 0, 0.0}));
  EXPECT_EQ(score.events[3], (ScoreEvent{44100, Kind::Param, 0, 0, 40, 2000.0}));
  EXPECT_EQ(score.events[4], (ScoreEvent{44100, Kind::Param, 0, 0, 71, 1.0}));
  EXPECT_EQ(score.end, 88200u);
}

TEST(Score, EqualTimesKeepTheFileOrder) {
  Score score = parse_score("1 on 60\n1 off 60\n1 on 60\n", 1000.0);
  ASSERT_EQ(score.events.size(), 3u);
  EXPECT_EQ(score.events[0].kind, Kind::NoteOn);
  EXPECT_EQ(score.events[1].kind, Kind::NoteOff);
  EXPECT_EQ(score.events[2].kind, Kind::NoteOn);
  // last_event_end is one past the last event's sample: 1 s at 1000 Hz is sample 1000, giving
  // 1001.
  EXPECT_EQ(score.last_event_end(), 1001u);
}

TEST(Score, NoteNames) {
  // G#9 gives 128 and Cb-1 gives -1; both lie outside MIDI's range yet are returned. A letter
  // outside A to G, or a name with no octave, gives no value.
  struct Case {
    const char* text;
    std::optional<int> note;
  } cases[] = {{"60", 60},          {"C4", 60},   {"A4", 69},   {"C-1", 0},   {"G9", 127},
               {"F#3", 54},         {"Bb3", 58},  {"G#9", 128}, {"200", 200}, {"H4", std::nullopt},
               {"C", std::nullopt}, {"Cb-1", -1}, {"C-2", -12}, {"-1", -1}};
  for (const auto& c : cases) EXPECT_EQ(parse_note(c.text), c.note) << c.text;
}

// The # in F#3 and C#4 belongs to the note. A # at the start of a word, after a space or a tab,
// ends the line, even with nothing after it. A line whose first word starts with # is all comment
// and makes no event.
TEST(Score, OnlyAHashThatBeginsAWordStartsAComment) {
  struct Case {
    const char* text;
    std::uint8_t note;
    std::uint8_t velocity;
  } cases[] = {{"0 on F#3\n", 54, 100},
               {"0 on C#4 90 # C#4 at 90\n", 61, 90},
               {"0 on 60 #comment\n", 60, 100},
               {"0 on 60\t#\n", 60, 100}};
  for (const auto& c : cases) {
    Score score = parse_score(c.text, 44100.0);
    ASSERT_EQ(score.events.size(), 1u) << c.text;
    EXPECT_EQ(score.events[0].note, c.note) << c.text;
    EXPECT_EQ(score.events[0].velocity, c.velocity) << c.text;
  }
  EXPECT_TRUE(parse_score("# 0 on 60\n  #x on 60\n", 44100.0).events.empty());
}

TEST(Score, ValuesAreHeldToTheRangeAsThePluginHoldsThem) {
  struct Case {
    const char* line;
    double value;
    const char* warning;  // empty: none
  } cases[] = {
      {"0 param \"lpf res\" 1.1", 1.0, "line 1: \"lpf res\" 1.1 lies outside 0 to 1; 1 is used"},
      {"0 param \"max poly\" 200", 16.0, "line 1: \"max poly\" 200 lies outside 1 to 16; 16 is used"},
      {"0 param \"master octave\" -1.5", -1.0, "line 1: \"master octave\" -1.5 lies outside -1 to 1; -1 is used"},
      // The default (0) lies below the minimum (0.001); values between them are kept.
      {"0 param \"env0 release\" -3", 0.0, "line 1: \"env0 release\" -3 lies outside 0 to 10; 0 is used"},
      {"0 param \"env0 release\" 0.0005", 0.0005, ""},
      {"0 param \"lpf cutoff\" 16000", 16000.0, ""},
      // A fraction of a whole-numbered entry plays as the whole value the plug-in's host shows,
      // rounded in the host's 0 to 1: -0.5 of -1 to 1 lies half way up, and becomes 0.
      {"0 param \"max poly\" 3.7", 4.0, "line 1: \"max poly\" 3.7 is not a whole number; 4 is used"},
      {"0 param \"max poly\" 3.2", 3.0, "line 1: \"max poly\" 3.2 is not a whole number; 3 is used"},
      {"0 param \"master octave\" -0.5", 0.0, "line 1: \"master octave\" -0.5 is not a whole number; 0 is used"},
      {"0 param \"osc0 tri\" 0.4", 0.0, "line 1: \"osc0 tri\" 0.4 is not a whole number; 0 is used"},
      {"0 param \"master octave\" -1", -1.0, ""},
      {"0 param \"master pitch\" -0.5", -0.5, ""},
      {"0 param 71 on", 1.0, ""},
  };
  for (const auto& c : cases) {
    Score score = parse_score(c.line, 44100.0);
    ASSERT_EQ(score.events.size(), 1u) << c.line;
    EXPECT_EQ(score.events[0].value, c.value) << c.line;
    // An empty warning string marks a case that must add no warning at all.
    if (*c.warning) {
      EXPECT_EQ(score.warnings, std::vector<std::string>{c.warning});
    } else {
      EXPECT_TRUE(score.warnings.empty()) << c.line;
    }
  }
}

// A host's MIDI ends at 127: a velocity past it is held there, as the plug-in holds every
// velocity; a note past it, which the plug-in drops, is an error.
TEST(Score, VelocitiesAreHeldToMidisRange) {
  struct Case {
    const char* line;
    std::uint8_t velocity;
    const char* warning;  // empty: none
  } cases[] = {
      {"0 on 60 0", 0, ""},
      {"0 on 60 127", 127, ""},
      {"0 on 60 128", 127, "line 1: velocity 128 lies outside 0 to 127; 127 is used"},
      {"0 on 60 255", 127, "line 1: velocity 255 lies outside 0 to 127; 127 is used"},
      {"0 on 60 4294967295", 127, "line 1: velocity 4294967295 lies outside 0 to 127; 127 is used"},
  };
  // The velocity is read wider than a byte, so 4294967295 is held to 127 rather than wrapping. 0
  // stays 0, while -1 is a parse error, as the error cases show.
  for (const auto& c : cases) {
    Score score = parse_score(c.line, 44100.0);
    ASSERT_EQ(score.events.size(), 1u) << c.line;
    EXPECT_EQ(score.events[0].velocity, c.velocity) << c.line;
    if (*c.warning) {
      EXPECT_EQ(score.warnings, std::vector<std::string>{c.warning});
    } else {
      EXPECT_TRUE(score.warnings.empty()) << c.line;
    }
  }
}

// As editors on Windows save text: the mark is no part of the first line's time.
TEST(Score, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // Only the leading mark is skipped: the first event still lands on sample 0.
  Score score = parse_score("\357\273\2770 on 60\n1 off 60\n", 1000.0);  // EF BB BF, in octal
  ASSERT_EQ(score.events.size(), 2u);
  EXPECT_EQ(score.events[0], (ScoreEvent{0, Kind::NoteOn, 60, 100}));
}

// A note outside 0 to 127 is an error, not held; when given by name, the message adds its number.
// A time in seconds is refused at 1e11, though 1e11 × 44100 would fit 64 bits. A sample count up
// to 18446744073709551615 parses, and only the +1smp after it passes the end. A second leading
// mark is not skipped and, like other unprintable bytes, shows escaped in the message. "on" is
// taken only by switches, and nan or infinities are bad values.
TEST(Score, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"0 on 60\nx on 60\n", "line 2: bad time \"x\""},
      {"0 play 60\n", "line 1: unknown command \"play\""},
      {"0 on 60 loud\n", "line 1: bad velocity \"loud\""},
      {"0 on 60 -1\n", "line 1: bad velocity \"-1\""},
      {"0 on 128\n", "line 1: note 128 lies outside 0 to 127"},
      {"0 on 60\n1 off 200\n", "line 2: note 200 lies outside 0 to 127"},
      {"0 on G#9 90\n", "line 1: note G#9 (128) lies outside 0 to 127"},
      {"0 on 99999999999\n", "line 1: bad note \"99999999999\""},
      {"0 param mod 1\n", "line 1: parameter name \"mod\" is ambiguous; use an index: 43 44 45 46"},
      {"0 param 72 1\n", "line 1: parameter index 72 is not an engine parameter (0 to 71)"},
      {"0 param \"lpf cutoff 1\n", "line 1: unterminated quote"},
      {"-1 on 60\n", "line 1: time \"-1\" is negative"},
      {"-0.5s on 60\n", "line 1: time \"-0.5s\" is negative"},
      {"-3smp on 60\n", "line 1: time \"-3smp\" is negative"},
      {"0 on 60\n+-1 off 60\n", "line 2: time \"+-1\" is negative"},
      {"1e11 off 60\n", "line 1: time \"1e11\" lies past the last sample a score can name"},
      {"1e400 off 60\n", "line 1: time \"1e400\" lies past the last sample a score can name"},
      {"99999999999999999999smp off 60\n",
       "line 1: time \"99999999999999999999smp\" lies past the last sample a score can name"},
      {"nan on 60\n", "line 1: bad time \"nan\""},
      {"0 on Cb-1\n", "line 1: note Cb-1 (-1) lies outside 0 to 127"},
      {"0 on -1\n", "line 1: note -1 lies outside 0 to 127"},
      {"0 on C\1774\n", "line 1: bad note \"C\\x7f4\""},
      {"\357\273\277\357\273\2770 on 60\n", "line 1: bad time \"\\xef\\xbb\\xbf0\""},
      {"0 param 40 on\n", "line 1: \"lpf cutoff\" is no switch; it takes a number, not \"on\""},
      {"0 param 41 nan\n", "line 1: bad value \"nan\""},
      {"0 param 40 -inf\n", "line 1: bad value \"-inf\""},
      {"18446744073709551615smp on 60\n+1smp off 60\n",
       "line 2: time \"+1smp\" lies past the last sample a score can name"},
  };
  for (const auto& c : cases) {
    try {
      parse_score(c.text, 44100.0);
      ADD_FAILURE() << c.text;
    } catch (const ScoreError& e) {
      // The whole message must match, line number included.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tovek::render
