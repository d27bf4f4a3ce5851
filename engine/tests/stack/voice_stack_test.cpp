/*
 * Tests VoiceStack, the group of unison voices that plays one note, and the note frequency table
 * it reads. Each test drives a stack through hold, release and render and checks its state
 * machine: which states steal by fast-releasing on hold, how a note struck or released during a
 * steal waits until the fade ends, and how finished voices free the stack. CaptureLog collects the
 * stack's log lines, so a test can check which branch each call took. The helper functions bring a
 * stack to a known point and count the renders each phase takes.
 */
#include "voice/stack.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "test_patch.hpp"
#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::Rng;
using quorlin_dsp::log::Level;
using quorlin_dsp::testing::CaptureLog;
using quorlin_dsp::testing::LogRecord;
using testing::saw_patch;

TEST(NoteFreqs, ConcertPitchAndTheEndsOfTheTable) {
  // Index 69 is 440 Hz and each step is a twelfth of an octave, so 21 is two octaves lower and 0
  // and 127 are the ends of the table; the comparisons are exact, so every entry must match bit
  // for bit.
  EXPECT_EQ(NOTE_FREQS[0], 8.17579891564371);
  EXPECT_EQ(NOTE_FREQS[21], 27.5);
  EXPECT_EQ(NOTE_FREQS[60], 261.6255653005986);
  EXPECT_EQ(NOTE_FREQS[69], 440.0);
  EXPECT_EQ(NOTE_FREQS[127], 12543.853951415975);
}

TEST(NoteFreqs, EveryEntryIsEqualTemperedWithinAFewUlp) {
  for (int n = 0; n < 128; ++n) {
    // The reference is computed in long double, and the tolerance is three units in the last place
    // of the stored double.
    const long double exact = 440.0L * std::pow(2.0L, static_cast<long double>(n - 69) / 12.0L);
    const double ulp = std::nextafter(NOTE_FREQS[n], INFINITY) - NOTE_FREQS[n];
    EXPECT_LE(std::fabs(static_cast<long double>(NOTE_FREQS[n]) - exact), 3.0L * ulp) << n;
  }
}

TEST(VoiceStack, NoteFrequencyAt44100FollowsTheMasterOctave) {
  struct Case {
    std::int8_t octave;
    double freq;
  } cases[] = {{0, 0.009977324263038548}, {1, 0.019954648526077097}, {-1, 0.004988662131519274}};
  for (const auto& c : cases) {
    VoiceParams p = saw_patch(1, 1);
    // The tick is seconds per sample, 1/44100, taken from the patch's clock.
    EXPECT_EQ(p.tick, 2.2675736961451248e-5);
    p.octave = OctaveSpec::from_i8(c.octave);
    EXPECT_EQ(note_freq(p, 69), c.freq);
    VoiceStack stack;
    stack.reset(2);
    stack.hold(p, 69, 100);
    // Voices without deviations land exactly on the note.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(stack.voices[i].glide.steady, c.freq) << int(c.octave);
  }
}

// Which states steal: hold on each state with the first envelope's retrigger switch off and on.
TEST(VoiceStack, HoldStealsOnlyFromSoundingStacksAsTheSwitchSays) {
  // Without retrigger, hold steals only from Releasing and PlayingOut; with retrigger, Held and
  // Released steal too. Free always becomes Held, and Stealing stays Stealing only with retrigger
  // on.
  struct Case {
    StackState before;
    bool retrigger;
    StackState after;
  } cases[] = {
      {StackState::Free, false, StackState::Held},           {StackState::Free, true, StackState::Held},
      {StackState::Held, false, StackState::Held},           {StackState::Held, true, StackState::Stealing},
      {StackState::Released, false, StackState::Held},       {StackState::Released, true, StackState::Stealing},
      {StackState::Releasing, false, StackState::Stealing},  {StackState::Releasing, true, StackState::Stealing},
      {StackState::Stealing, false, StackState::Held},       {StackState::Stealing, true, StackState::Stealing},
      {StackState::PlayingOut, false, StackState::Stealing}, {StackState::PlayingOut, true, StackState::Stealing},
  };
  for (const auto& c : cases) {
    VoiceParams p = saw_patch(1, 1);
    p.mods.env_retrigger[0] = c.retrigger;
    VoiceStack stack;
    stack.reset(1);
    // The state is set directly on silent voices, so only the transition and the log are checked
    // here, not the sound.
    stack.state = c.before;
    CaptureLog log;
    stack.hold(p, 61, 90);
    EXPECT_EQ(stack.state, c.after) << int(c.before) << " " << c.retrigger;
    EXPECT_EQ(stack.note, 61);
    EXPECT_EQ(stack.vel, 90);
    const bool stole = c.after == StackState::Stealing;
    // A steal starts a fade on the voices, so voice 0's fast-release flag must agree with the new
    // state.
    EXPECT_EQ(stack.voices[0].fast_release_on, stole);
    // The first two records come from the stack itself; any later records from the voices are not
    // checked.
    ASSERT_GE(log.records().size(), 2u);
    EXPECT_EQ(log.records()[0].text, "stack holding note 61");
    EXPECT_EQ(log.records()[0].target, "tovek::voice::stack");
    EXPECT_EQ(log.records()[1].text, stole ? "fast-releasing/stealing" : "holding from silence or legato/not stealing");
  }
}

// A stack of `count` voices whose note 60 is in its release.
void start_releasing(VoiceStack& stack, const VoiceParams& p, Rng& rng, std::uint8_t count) {
  // After the render the note sounds. release() only marks the stack Released, and the second
  // render moves it into Releasing.
  stack.init(count, rng);
  stack.hold(p, 60, 100);
  stack.render(p, rng);
  stack.release();
  stack.render(p, rng);
}

// Renders until the stack no longer steals; returns how many renders that took.
int render_through_steal(VoiceStack& stack, const VoiceParams& p, Rng& rng) {
  int renders = 0;
  // The cap keeps a steal that never ends from looping forever; callers assert that the count
  // stayed below it.
  while (stack.state == StackState::Stealing && renders < 1000) {
    stack.render(p, rng);
    ++renders;
  }
  return renders;
}

// Every voice in use plays `note`, its fade cancelled.
void expect_started(const VoiceStack& stack, const VoiceParams& p, std::uint8_t note) {
  for (int i = 0; i < stack.count; ++i) {
    const Voice& v = stack.voices[i];
    EXPECT_TRUE(v.active) << i;
    EXPECT_FALSE(v.fast_release_on) << i;
    // A started voice glides towards the note's frequency plus its own pitch deviation.
    EXPECT_EQ(v.glide.steady, note_freq(p, note) + v.dev.pitch) << i;
  }
}

// A note released before its steal completes still plays: it starts when the fade ends and keeps
// its length, the renders between its note-on and its note-off, as a note on a free stack does.
TEST(VoiceStack, NoteReleasedWhileStealingStartsAndKeepsItsLength) {
  // Length 0 means the key goes up before any render between note-on and note-off.
  for (int length : {0, 1, 5}) {
    VoiceParams p = saw_patch(1, 2, 0.5);
    Rng rng;
    VoiceStack stack;
    start_releasing(stack, p, rng, 2);
    // The stack is Releasing, so this hold steals whatever the retrigger switch says.
    stack.hold(p, 62, 90);
    for (int i = 0; i < length; ++i) stack.render(p, rng);
    ASSERT_EQ(stack.state, StackState::Stealing);
    CaptureLog log;
    stack.release();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"stack releasing", "releasing when the steal completes"}));
    EXPECT_EQ(stack.state, StackState::Stealing);
    EXPECT_EQ(stack.note, 62);
    const int renders = render_through_steal(stack, p, rng);
    // More than one render shows that the fade took time and did not end at once.
    EXPECT_GT(renders, 1);
    ASSERT_LT(renders, 1000);
    expect_started(stack, p, 62);
    int held = 0;
    // Counting renders in Held after the steal measures the note's kept length, which must equal
    // the renders made between its hold and its release.
    while (stack.state != StackState::Released) {
      stack.render(p, rng);
      ASSERT_LT(++held, 1000);
    }
    EXPECT_EQ(held, length);
    stack.render(p, rng);
    // One more render turns Released into Releasing and puts every voice's first envelope into R.
    EXPECT_EQ(stack.state, StackState::Releasing) << length;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(stack.voices[i].mods.env[0].stage, quorlin_dsp::AdsrStage::R);
    // With a release of 0.5 the note is still audible in its release.
    EXPECT_NE(stack.render(p, rng), 0.0);  // the note's release sounds
  }
}

// Renders until the voices are in their release; returns how many renders that took.
int render_until_release(VoiceStack& stack, const VoiceParams& p, Rng& rng) {
  int renders = 0;
  // The envelope stage of voice 0 stands for the whole stack, since each voice takes the same note
  // and release.
  while (stack.voices[0].mods.env[0].stage != quorlin_dsp::AdsrStage::R && renders < 2000) {
    stack.render(p, rng);
    ++renders;
  }
  return renders;
}

// A note whose key is still down when the fade ends starts then, as many renders late as it
// waited; its key-up comes as late, so that it keeps the length its key was held.
TEST(VoiceStack, NoteHeldThroughItsStealIsReleasedAsLateAsItStarted) {
  VoiceParams p = saw_patch(1, 2, 0.5);
  Rng rng;
  VoiceStack fresh;
  // This stack never steals, so from_silence is the delay between release() and the R stage for an
  // ordinary note.
  fresh.init(2, rng);
  fresh.hold(p, 62, 90);
  fresh.render(p, rng);
  fresh.release();
  const int from_silence = render_until_release(fresh, p, rng);
  for (int held_after_start : {0, 1, 5}) {
    VoiceStack stack;
    start_releasing(stack, p, rng, 2);
    stack.hold(p, 62, 90);
    // waited is the number of renders the steal held back the note's start.
    const int waited = render_through_steal(stack, p, rng);
    ASSERT_EQ(stack.state, StackState::Held);
    for (int i = 0; i < held_after_start; ++i) stack.render(p, rng);
    CaptureLog log;
    stack.release();
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"stack releasing", "releasing the stolen note as late as it started"}));
    // A note that started late is not released at once: PlayingOut carries its key-up until the
    // same delay has passed.
    EXPECT_EQ(stack.state, StackState::PlayingOut);
    // Reaching R must take the steal's delay plus the ordinary delay. For example, a steal of 30
    // renders and an ordinary delay of 1 give 31, so the audible length equals the time the key
    // was held.
    EXPECT_EQ(render_until_release(stack, p, rng), waited + from_silence) << held_after_start;
    EXPECT_EQ(stack.state, StackState::Releasing);
  }
}

// Struck again before the fade ends, the key's newer note waits in the old one's place, whatever
// the retrigger switch says, and is held.
TEST(VoiceStack, NoteOnDuringAReleasedStealKeepsStealing) {
  for (bool retrigger : {false, true}) {
    VoiceParams p = saw_patch(1, 1, 0.5);
    p.mods.env_retrigger[0] = retrigger;
    Rng rng;
    VoiceStack stack;
    start_releasing(stack, p, rng, 1);
    // Hold on the Releasing stack starts a steal, and release defers that note; the render keeps
    // the steal going.
    stack.hold(p, 60, 100);
    stack.release();
    stack.render(p, rng);
    // Velocity 80 replaces 100 in the waiting note, so the stack later starts with the newer
    // strike.
    stack.hold(p, 60, 80);
    EXPECT_EQ(stack.state, StackState::Stealing) << retrigger;
    EXPECT_TRUE(stack.voices[0].fast_release_on) << retrigger;
    render_through_steal(stack, p, rng);
    EXPECT_EQ(stack.state, StackState::Held) << retrigger;
    EXPECT_EQ(stack.vel, 80) << retrigger;
  }
}

// With reset(0) there are no voices to finish, so sounding states fall to Free on the first
// render. Stealing has no fade to wait for and goes straight to Held.
TEST(VoiceStack, EmptyStackSettlesOnItsFirstRender) {
  struct Case {
    StackState before;
    StackState after;
  } cases[] = {{StackState::Held, StackState::Free},
               {StackState::Released, StackState::Free},
               {StackState::Releasing, StackState::Free},
               {StackState::Stealing, StackState::Held}};
  VoiceParams p = saw_patch(1, 1);
  Rng rng;
  for (const auto& c : cases) {
    VoiceStack stack;
    stack.reset(0);
    stack.state = c.before;
    EXPECT_EQ(stack.render(p, rng), 0.0);
    EXPECT_EQ(stack.state, c.after);
  }
}

TEST(VoiceStack, ReleasedStackReleasesEveryVoiceAfterItsSample) {
  VoiceParams p = saw_patch(1, 3, 0.5);
  Rng rng;
  VoiceStack stack;
  stack.init(3, rng);
  stack.hold(p, 60, 100);
  for (int i = 0; i < 10; ++i) stack.render(p, rng);
  // release() changes only the stack state; the voices still sustain until the next render moves
  // them to R.
  stack.release();
  CaptureLog log;
  stack.render(p, rng);
  EXPECT_EQ(stack.state, StackState::Releasing);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stack.voices[i].mods.env[0].stage, quorlin_dsp::AdsrStage::R);
    EXPECT_TRUE(stack.voices[i].active);
  }
  EXPECT_EQ(log.texts().back(), "disabling legato/setting state to release");
  // The log is cleared before each render, so after the loop it holds only the last render's
  // records, the one that freed the stack.
  while (stack.state == StackState::Releasing) {
    log.clear();
    stack.render(p, rng);
  }
  EXPECT_EQ(stack.state, StackState::Free);
  const auto texts = log.texts();
  // All three voices must report finishing in that final render.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "voice claims to be finished"), 3);
  EXPECT_EQ(texts.back(), "freeing stack");
}

TEST(VoiceStack, CompletedStealStartsTheWaitingNoteFromTheNextSample) {
  VoiceParams p = saw_patch(1, 2);
  // With retrigger on, a hold on the Held stack steals.
  p.mods.env_retrigger[0] = true;
  Rng rng;
  VoiceStack stack;
  stack.init(2, rng);
  stack.hold(p, 60, 100);
  // A hundred renders let the voices reach sustain before the second note.
  for (int i = 0; i < 100; ++i) stack.render(p, rng);
  stack.hold(p, 72, 50);
  ASSERT_EQ(stack.state, StackState::Stealing);
  const int renders = render_through_steal(stack, p, rng);
  EXPECT_EQ(stack.state, StackState::Held);
  EXPECT_GT(renders, 1);
  expect_started(stack, p, 72);
}

TEST(VoiceStack, InitRandomisesAllEightVoicesAndResetOnlyTheOnesInUse) {
  Rng rng;
  VoiceStack stack;
  CaptureLog log;
  stack.init(2, rng);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"initing voice stack with size 2", "freeing stack"}));
  // init draws twelve numbers per voice for all eight voices, even with a count of 2, so the
  // shared Rng must end as a fresh one advanced 96 times.
  EXPECT_EQ(rng.state, [] {
    Rng r;
    for (int i = 0; i < 8 * 12; ++i) r.next_f64();
    return r.state;
  }());
  for (const Voice& v : stack.voices) EXPECT_NE(v.dev.pitch, 0.0);

  VoiceParams p = saw_patch(1, 2);
  stack.hold(p, 60, 100);
  // Voice 2 lies outside a count of 2, so reset must leave this marked glide as it is.
  stack.voices[2].glide.kind = quorlin_dsp::GlideState::Kind::Steady;  // not in use: untouched
  log.clear();
  stack.reset(2);
  EXPECT_EQ(log.records(),
            (std::vector<LogRecord>{{Level::Info, "tovek::voice::stack", "resetting voice stack with size 2"},
                                    {Level::Info, "tovek::voice::stack", "freeing stack"}}));
  // Voices in use return their glide to Init.
  EXPECT_EQ(stack.voices[0].glide.kind, quorlin_dsp::GlideState::Kind::Init);
  EXPECT_EQ(stack.voices[2].glide.kind, quorlin_dsp::GlideState::Kind::Steady);
  EXPECT_EQ(stack.state, StackState::Free);
  EXPECT_EQ(stack.note, 60);  // kept until the next hold
}

TEST(VoiceStack, CountsAboveEightAreHeldToTheVoicesThereAre) {
  Rng rng;
  VoiceStack stack;
  CaptureLog log;
  stack.init(9, rng);
  // The count is clamped to eight voices, while the log still reports the requested 9.
  EXPECT_EQ(stack.count, 8);
  EXPECT_EQ(log.texts().front(), "initing voice stack with size 9");
  // reset clamps in the same way, here from 255.
  stack.reset(255);
  EXPECT_EQ(stack.count, 8);
}

}  // namespace
}  // namespace tovek
