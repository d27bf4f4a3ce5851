/*
 * Tests VoiceStorage, the pool that hands notes to voice stacks. The Pool fixture owns a
 * heap-allocated VoiceStorage with its patch and Rng, and forwards hold, release and render with
 * them. The tests check where a note goes (a releasing stack of the same note, a dangling stack, a
 * free one, a stolen releasing one, or the waiting queue when every stack is held) and how the
 * held and len counts and the queue length move. pool_texts keeps only the records logged under
 * the pool's target, so the expected branch messages ignore stack and voice logging.
 */
#include "storage/voice_storage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../stack/test_patch.hpp"
#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::Rng;
using quorlin_dsp::log::Level;
using quorlin_dsp::testing::CaptureLog;
using quorlin_dsp::testing::LogRecord;
using testing::saw_patch;
using Texts = std::vector<std::string>;

// Three distinct notes, a whole tone apart.
constexpr std::uint8_t A = 60, B = 62, C = 64;

// The pool's own records, without those of the stacks and voices.
Texts pool_texts(const CaptureLog& log) {
  Texts out;
  for (const auto& r : log.records()) {
    if (r.target == "tovek::storage") out.push_back(r.text);
  }
  return out;
}

struct Pool {
  // The pool is set up with reset, which takes no Rng, so the fixture's Rng is first used by
  // render.
  explicit Pool(VoiceParams params) : p(params), pool(std::make_unique<VoiceStorage>()) { pool->reset(p); }
  VoiceParams p;
  Rng rng;
  std::unique_ptr<VoiceStorage> pool;

  VoiceStorage* operator->() { return pool.get(); }
  void hold(std::uint8_t note, std::uint8_t vel = 100) { pool->hold(p, note, vel); }
  void release(std::uint8_t note) { pool->release(p, note); }
  double render() { return pool->render(p, rng); }
  // The note sounds, then is in its release.
  void strike_and_release(std::uint8_t note, std::uint8_t vel = 100) {
    hold(note, vel);
    render();
    release(note);
    render();
  }
  const VoiceStack& stack(int i) const { return pool->stacks[i]; }
};

// With max_poly 2, A and B take stacks 0 and 1, and C has to wait.
TEST(VoiceStorage, FullPoolQueuesNotesAndHandsReleasedStacksOn) {
  Pool pool(saw_patch(2, 1));
  CaptureLog log;
  pool.hold(A);
  pool.hold(B);
  pool.hold(C);
  EXPECT_EQ(pool_texts(log), (Texts{"holding free voice", "holding voice idx 0", "holding free voice",
                                    "holding voice idx 1", "pushing to waiting"}));
  EXPECT_EQ(pool->waiting.len, 1);

  log.clear();
  // Releasing A hands its stack straight to the waiting C, so held stays 2 and the queue empties.
  pool.release(A);
  EXPECT_EQ(pool_texts(log), (Texts{"re-holding from waiting note"}));
  EXPECT_EQ(pool.stack(0).note, C);
  EXPECT_EQ(pool->held, 2);
  EXPECT_EQ(pool->waiting.len, 0);

  log.clear();
  // B's stack is swapped into the released range: held drops to 1, while len still counts it
  // because it keeps sounding.
  pool.release(B);
  EXPECT_EQ(pool_texts(log), (Texts{"swapped 1 to release/1; releasing."}));
  EXPECT_EQ(pool->held, 1);
  EXPECT_EQ(pool->len, 2);
  EXPECT_EQ(pool.stack(1).state, StackState::Released);
}

// The only stack is releasing and no free stack exists, so the new note steals it.
TEST(VoiceStorage, OneVoiceStealsTheReleasingStack) {
  Pool pool(saw_patch(1, 1, 0.5));
  pool.strike_and_release(A);
  ASSERT_EQ(pool.stack(0).state, StackState::Releasing);
  CaptureLog log;
  pool.hold(B);
  EXPECT_EQ(pool_texts(log), (Texts{"holding stolen releasing voice", "holding voice idx 0"}));
  EXPECT_EQ(pool.stack(0).state, StackState::Stealing);
  EXPECT_EQ(pool->held, 1);
  EXPECT_EQ(pool->len, 1);
  for (int i = 0; i < 1000 && pool.stack(0).state == StackState::Stealing; ++i) pool.render();
  EXPECT_EQ(pool.stack(0).state, StackState::Held);
  EXPECT_EQ(pool.stack(0).note, B);
}

// A stack that is Released but not yet rendered takes the next note legato when retrigger is off,
// without a fade.
TEST(VoiceStorage, ReleasedButNotYetRenderedStackTakesTheNextNoteLegato) {
  Pool pool(saw_patch(1, 1, 0.5));
  pool.hold(A);
  pool.render();
  pool.release(A);
  pool.hold(B);
  EXPECT_EQ(pool.stack(0).state, StackState::Held);
  EXPECT_FALSE(pool.stack(0).voices[0].fast_release_on);
}

// Free stacks exist, yet A goes back to stack 0, so len stays 1 and the new velocity replaces 10.
TEST(VoiceStorage, SameNoteReturnsToItsReleasingStackBeforeAnyFreeOne) {
  Pool pool(saw_patch(4, 1, 0.5));
  pool.strike_and_release(A, 10);
  CaptureLog log;
  pool.hold(A, 20);
  EXPECT_EQ(pool_texts(log), (Texts{"re-holding releasing voice", "holding voice idx 0"}));
  EXPECT_EQ(pool->len, 1);
  EXPECT_EQ(pool->held, 1);
  EXPECT_EQ(pool.stack(0).vel, 20);
}

// Two strikes of one key take separate stacks. Each release ends the note struck first: velocity
// 10 is swapped to index 1 behind the held range, and velocity 20 follows it.
TEST(VoiceStorage, RepeatedNoteTakesTwoStacksAndReleasesTheLowerFirst) {
  Pool pool(saw_patch(4, 1));
  pool.hold(A, 10);
  pool.hold(A, 20);
  EXPECT_EQ(pool->len, 2);
  pool.release(A);
  EXPECT_EQ(pool->held, 1);
  EXPECT_EQ(pool.stack(1).vel, 10);
  EXPECT_EQ(pool.stack(1).state, StackState::Released);
  pool.release(A);
  EXPECT_EQ(pool->held, 0);
  EXPECT_EQ(pool.stack(0).vel, 20);
  EXPECT_EQ(pool.stack(0).state, StackState::Released);
}

// One stack plays A, and X, Y and Z wait in that order.
TEST(VoiceStorage, NoteOffOfAWaitingNoteRemovesItSilently) {
  constexpr std::uint8_t X = 70, Y = 71, Z = 72;
  Pool pool(saw_patch(1, 1));
  pool.hold(A);
  pool.hold(X);
  pool.hold(Y);
  pool.hold(Z);
  CaptureLog log;
  pool.release(X);
  // Removing a waiting note logs nothing.
  EXPECT_TRUE(log.records().empty());
  ASSERT_EQ(pool->waiting.len, 2);
  // The last item, Z, moved into the slot X left, and the next free stack takes the item at the
  // end, Y.
  EXPECT_EQ(pool->waiting.items[0].note, Z);
  EXPECT_EQ(pool->waiting.items[1].note, Y);
  pool.release(A);
  EXPECT_EQ(pool.stack(0).note, Y);
}

TEST(VoiceStorage, FinishedStacksAreFreedOnePerRenderHighestFirst) {
  Pool pool(saw_patch(3, 1, 0.0));  // a release time of 0 fades out in at most 441 samples
  for (int i = 0; i < 3; ++i) pool.hold(A);
  pool.render();
  for (int i = 0; i < 3; ++i) pool.release(A);
  CaptureLog log;
  int renders = 0;
  // The loop runs until the first stack leaves the in-use range.
  while (pool->len == 3) {
    pool.render();
    ASSERT_LT(++renders, 1000);
  }
  // Voices without deviations finish together; the other two dangle.
  EXPECT_EQ(pool.stack(0).state, StackState::Free);
  EXPECT_EQ(pool.stack(1).state, StackState::Free);
  auto texts = pool_texts(log);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "voice stack will be freed"), 3);
  EXPECT_EQ(texts.back(), "freeing voice stack");

  log.clear();
  // B reuses the dangling stack at index 0, so len stays 2 until the next render removes the other
  // dangling one.
  pool.hold(B);  // a dangling stack wins over a free one
  EXPECT_EQ(pool_texts(log), (Texts{"holding dangling voice", "holding voice idx 0"}));
  EXPECT_EQ(pool->len, 2);
  EXPECT_EQ(pool->held, 1);
  pool.render();
  EXPECT_EQ(pool->len, 1);
}

// B's key goes up while its stack still fades A out: the stack moves to the releasing range,
// where its fade is added as when B is held, and plays B once the fade has ended.
TEST(VoiceStorage, StackReleasedWhileStealingFadesOutThenPlaysItsNote) {
  VoiceParams p = saw_patch(1, 1, 0.5);
  p.mods.env_retrigger[0] = true;
  Pool pool(p);
  // This twin keeps B held through the same steal, so its output is the reference for the pool
  // whose B is released early.
  Pool held(p);
  for (Pool* q : {&pool, &held}) {
    q->hold(A);
    for (int i = 0; i < 10; ++i) q->render();
    q->hold(B);     // waits: the only stack is held
    // With retrigger on, the stack taking B fades A out first.
    q->release(A);  // the held stack takes B by stealing
  }
  ASSERT_EQ(pool.stack(0).state, StackState::Stealing);
  CaptureLog log;
  pool.release(B);
  // B's stack is swapped into the releasing range, so held drops to 0 while len keeps it.
  EXPECT_EQ(pool_texts(log), (Texts{"swapped 0 to release/0; releasing."}));
  EXPECT_EQ(pool->held, 0);
  EXPECT_EQ(pool->len, 1);
  EXPECT_EQ(pool.stack(0).note, B);
  int renders = 0;
  double fade = 0.0;
  while (held.stack(0).state == StackState::Stealing) {
    const double out = held.render();
    // Equal output on every render shows that B's early key-up does not change the fade.
    EXPECT_EQ(pool.render(), out) << renders;
    fade = std::max(fade, std::fabs(out));
    ASSERT_LT(++renders, 1000);
  }
  // A peak above 0.1 shows the fade was audible and not silence.
  EXPECT_GT(fade, 0.1);
  // B was released with no renders after it took the stack, so once the fade ends it starts and is
  // Released at once.
  EXPECT_EQ(pool.stack(0).state, StackState::Released);
  pool.render();
  EXPECT_EQ(pool.stack(0).state, StackState::Releasing);
  EXPECT_NE(pool.render(), 0.0);

  // Struck again, B finds its stack among the releasing ones.
  log.clear();
  pool.hold(B);
  EXPECT_EQ(pool_texts(log), (Texts{"re-holding releasing voice", "holding voice idx 0"}));
}

// Struck again while the released note still waits for the fade, the key's stack keeps stealing
// and the newer note takes the waiting one's place.
TEST(VoiceStorage, KeyStruckAgainDuringAReleasedStealWaitsForTheSameFade) {
  // After A's second strike steals its stack, the key goes up during the fade and the render keeps
  // the steal going.
  Pool pool(saw_patch(2, 1, 0.5));
  pool.strike_and_release(A);
  pool.hold(A, 100);
  pool.release(A);
  pool.render();
  CaptureLog log;
  // The stack sits in the releasing range, so the new strike finds it there and replaces the
  // waiting note with velocity 30.
  pool.hold(A, 30);
  EXPECT_EQ(pool_texts(log), (Texts{"re-holding releasing voice", "holding voice idx 0"}));
  EXPECT_EQ(pool->len, 1);
  EXPECT_EQ(pool.stack(0).state, StackState::Stealing);
  for (int i = 0; i < 1000 && pool.stack(0).state == StackState::Stealing; ++i) pool.render();
  EXPECT_EQ(pool.stack(0).state, StackState::Held);
  EXPECT_EQ(pool.stack(0).vel, 30);
}

// A's second note started late, after the fade, and its key-up waits as long: meanwhile its
// stack is among the releasing ones, so a repeated note-off finds nothing to release, and A
// struck again steals the stack as it would once the release begins.
TEST(VoiceStorage, LateNoteWaitsForItsReleaseAmongTheReleasingStacks) {
  Pool pool(saw_patch(2, 1, 0.5));
  pool.strike_and_release(A);
  pool.hold(A);
  for (int i = 0; i < 1000 && pool.stack(0).state == StackState::Stealing; ++i) pool.render();
  // The extra render lets the late note play once before its key goes up.
  pool.render();
  CaptureLog log;
  pool.release(A);
  EXPECT_EQ(pool_texts(log), (Texts{"swapped 0 to release/0; releasing."}));
  EXPECT_EQ(pool.stack(0).state, StackState::PlayingOut);
  log.clear();
  // The stack is no longer in the held range, so this second note-off matches nothing and logs
  // nothing.
  pool.release(A);
  EXPECT_TRUE(log.texts().empty());
  EXPECT_EQ(pool->held, 0);
  EXPECT_EQ(pool->len, 1);
  EXPECT_EQ(pool.stack(0).state, StackState::PlayingOut);
  pool.render();
  // PlayingOut steals on hold whatever the retrigger switch says, so the fade starts at once.
  pool.hold(A, 30);
  EXPECT_EQ(pool_texts(log), (Texts{"re-holding releasing voice", "holding voice idx 0"}));
  EXPECT_EQ(pool.stack(0).state, StackState::Stealing);
  EXPECT_TRUE(pool.stack(0).voices[0].fast_release_on);
}

// Unison 4 gives a gain of 1/4. The twin renders its stack directly with an Rng in the same state,
// so each pool sample must equal a quarter of the twin's.
TEST(VoiceStorage, SumIsScaledByOneOverUnison) {
  Pool pool(saw_patch(2, 4));
  Pool twin(saw_patch(2, 4));
  EXPECT_EQ(pool->gain, 0.25);
  pool.hold(A);
  twin.hold(A);
  for (int i = 0; i < 50; ++i) {
    const double expected = 0.25 * twin.pool->stacks[0].render(twin.p, twin.rng);
    EXPECT_EQ(pool.render(), expected);
  }
}

// B was never struck, so its note-off changes nothing and logs nothing.
TEST(VoiceStorage, UnknownNoteOffChangesNothing) {
  Pool pool(saw_patch(2, 1));
  pool.hold(A);
  CaptureLog log;
  pool.release(B);
  EXPECT_TRUE(log.records().empty());
  EXPECT_EQ(pool->held, 1);
  EXPECT_EQ(pool.stack(0).state, StackState::Held);
}

// Velocity 0 is held like any other note and is not taken as a note-off.
TEST(VoiceStorage, VelocityZeroIsAnOrdinaryNote) {
  Pool pool(saw_patch(2, 1));
  pool.hold(A, 0);
  EXPECT_EQ(pool->held, 1);
  EXPECT_EQ(pool.stack(0).vel, 0);
  EXPECT_EQ(pool.stack(0).state, StackState::Held);
}

// Note 0 takes the only stack, and notes 1 to 127 fill the queue, whose capacity is 127.
TEST(VoiceStorage, NoteBeyondAFullWaitingStackIsDroppedWithAWarning) {
  Pool pool(saw_patch(1, 1));
  pool.hold(0);
  for (int n = 1; n <= 127; ++n) pool.hold(static_cast<std::uint8_t>(n));
  ASSERT_TRUE(pool->waiting.is_full());
  CaptureLog log;
  pool.hold(5);
  EXPECT_EQ(log.records(),
            (std::vector<LogRecord>{{Level::Warn, "tovek::storage", "waiting notes are full; dropping note 5"}}));
  EXPECT_EQ(pool->waiting.len, 127);
  // Note 127 waits in the queue, so its release shortens it by one.
  pool.release(127);  // the waiting notes still work
  EXPECT_EQ(pool->waiting.len, 126);
}

TEST(VoiceStorage, LimitsFromHostDataAreHeldToThePool) {
  struct Case {
    std::uint8_t max_poly, unison;
    std::uint8_t pool_max_poly, count;
    double gain;
  } cases[] = {{200, 9, 16, 8, 0.125}, {16, 0, 16, 1, 1.0}, {0, 255, 0, 8, 0.125}, {6, 3, 6, 3, 1.0 / 3.0}};
  for (const auto& c : cases) {
    auto pool = std::make_unique<VoiceStorage>();
    Rng rng;
    pool->init(saw_patch(c.max_poly, c.unison), rng);
    EXPECT_EQ(pool->max_poly, c.pool_max_poly);
    EXPECT_EQ(pool->gain, c.gain);
    for (const auto& s : pool->stacks) EXPECT_EQ(s.count, c.count);
    // reset must clamp max_poly as init does.
    pool->reset(saw_patch(c.max_poly, c.unison));
    EXPECT_EQ(pool->max_poly, c.pool_max_poly);
  }
}

// With max_poly 0 there is no stack to take a note, so it waits, and its release removes it from
// the queue.
TEST(VoiceStorage, WithoutAVoiceCountEveryNoteWaits) {
  Pool pool(saw_patch(0, 1));
  CaptureLog log;
  pool.hold(A);
  EXPECT_EQ(pool_texts(log), (Texts{"pushing to waiting"}));
  pool.release(A);
  EXPECT_EQ(pool->waiting.len, 0);
}

}  // namespace
}  // namespace tovek
