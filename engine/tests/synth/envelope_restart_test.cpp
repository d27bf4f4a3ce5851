// How the second envelope starts on voices that played before. Once a voice has fallen silent
// its modulators stop where they were, the second envelope often high in a long release; a
// note that starts its stack from silence must still play the envelope from its start, while
// a note that takes sounding voices over carries it on from where it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "configured_synth.hpp"
#include "synth/synth.hpp"

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::ExpAdsr;
using testing::configured_synth;

constexpr double RATE = 44100.0;
constexpr double ENV0_RELEASE = 0.05;
constexpr int FIRST_NOTE = 4410;  // 0.1 s

struct Patch {
  const char* name;
  double attack, decay, sustain;  // envelope 1
};
constexpr Patch SWELL = {"swell", 0.5, 0.0, 1.0};
constexpr Patch PLUCK = {"pluck", 0.0, 0.4, 0.0};

enum class Start {
  AfterRelease,  // the first notes released and finished: the stacks are free again
  AfterCut,      // the first notes cut by a rate change, which frees every stack
  Legato,        // waiting notes taken over by the held stacks as their keys go up
  Steal,         // new notes on the releasing stacks, started once their fades have ended
};

struct Case {
  Patch patch;
  double env1_release;
  std::uint8_t unison;
  std::uint8_t notes;
  bool env1_retrigger;
  Start start;

  std::string name() const {
    const char* starts[] = {"after release", "after a cut", "legato", "steal"};
    return std::string(patch.name) + ", env1 release " + std::to_string(env1_release) + ", unison " +
           std::to_string(unison) + ", " + std::to_string(notes) + " notes, env1 retrigger " +
           (env1_retrigger ? "on" : "off") + ", " + starts[static_cast<int>(start)];
  }
};

void set_real(Synth& s, VoiceParam p, double x) { s.set_param(Param::of_voice(p), ParamValue::from_f64(x)); }

std::unique_ptr<Synth> patched(const Case& c) {
  auto s = configured_synth(RATE);
  set_real(*s, VoiceParam::lpf_cutoff(), 300.0);
  set_real(*s, VoiceParam::lpf_cutoff_env(1), 1.0);
  set_real(*s, VoiceParam::env_stage(0, AdsrStage::R), ENV0_RELEASE);
  set_real(*s, VoiceParam::env_stage(1, AdsrStage::A), c.patch.attack);
  set_real(*s, VoiceParam::env_stage(1, AdsrStage::D), c.patch.decay);
  set_real(*s, VoiceParam::env_stage(1, AdsrStage::S), c.patch.sustain);
  set_real(*s, VoiceParam::env_stage(1, AdsrStage::R), c.env1_release);
  s->set_param(Param::of_voice(VoiceParam::env_only_from_silence(0)), ParamValue::of_bool(c.start != Start::Legato));
  s->set_param(Param::of_voice(VoiceParam::env_only_from_silence(1)), ParamValue::of_bool(c.env1_retrigger));
  const bool free_stacks = c.start == Start::AfterRelease || c.start == Start::AfterCut;
  s->set_param(Param::num_voices(), ParamValue::of_u8(free_stacks ? 6 : c.notes));
  s->set_param(Param::unison(), ParamValue::of_u8(c.unison));
  return s;
}

std::vector<std::uint8_t> chord(std::uint8_t first, std::uint8_t count) {
  std::vector<std::uint8_t> notes;
  for (std::uint8_t i = 0; i < count; ++i) notes.push_back(static_cast<std::uint8_t>(first + 4 * i));
  return notes;
}

void render(Synth& s, int samples) {
  for (int i = 0; i < samples; ++i) s.render();
}

// The voices of the stack that holds note.
const VoiceStack& stack_of(const Synth& s, std::uint8_t note) {
  for (const VoiceStack& stack : s.core.storage.stacks) {
    if (stack.note == note && stack.state == StackState::Held) return stack;
  }
  ADD_FAILURE() << "no stack holds note " << int{note};
  return s.core.storage.stacks[0];
}

// From silence: every voice plays the second envelope sample for sample as the voices of a
// fresh instance given the same notes.
void expect_played_from_the_start(const Case& c) {
  auto s = patched(c);
  const auto first = chord(48, c.notes);
  const auto second = chord(55, c.notes);
  for (std::uint8_t n : first) s->hold_note(n, 100);
  render(*s, FIRST_NOTE);
  if (c.start == Start::AfterCut) {
    s->set_sample_rate(RATE);
  } else {
    for (std::uint8_t n : first) s->release_note(n);
    for (int i = 0; i < 10 * static_cast<int>(RATE) && s->core.storage.len > 0; ++i) s->render();
    ASSERT_EQ(s->core.storage.len, 0) << c.name();
    render(*s, 100);
  }
  // The row plays what it means to: a cut, or a release longer than the voice's, leaves the
  // envelope above 0.
  const double left = s->core.storage.stacks[0].voices[0].mods.env[1].next_val;
  EXPECT_EQ(left > 0.0, c.start == Start::AfterCut || c.env1_release > ENV0_RELEASE) << c.name() << ": " << left;

  auto fresh = patched(c);
  for (std::uint8_t n : second) {
    s->hold_note(n, 100);
    fresh->hold_note(n, 100);
  }
  for (int i = 0; i < 8000; ++i) {
    for (std::uint8_t n : second) {
      const VoiceStack& played = stack_of(*s, n);
      const VoiceStack& unplayed = stack_of(*fresh, n);
      for (int v = 0; v < c.unison; ++v) {
        const ExpAdsr& e = played.voices[v].mods.env[1];
        const ExpAdsr& f = unplayed.voices[v].mods.env[1];
        ASSERT_TRUE(e.stage == f.stage && e.next_val == f.next_val)
            << c.name() << ": note " << int{n} << " voice " << v << " sample " << i << ": " << e.next_val << " vs "
            << f.next_val;
      }
    }
    s->render();
    fresh->render();
  }
}

// Taken over while sounding: the second envelope goes on from its level, restarting its attack
// only where its switch says.
void expect_carried_on(const Case& c) {
  auto s = patched(c);
  const auto first = chord(48, c.notes);
  const auto second = chord(55, c.notes);
  for (std::uint8_t n : first) s->hold_note(n, 100);
  if (c.start == Start::Legato) {
    for (std::uint8_t n : second) s->hold_note(n, 100);  // they wait
    render(*s, FIRST_NOTE);
    for (std::uint8_t n : first) {
      std::vector<ExpAdsr> before;
      for (const VoiceStack& stack : s->core.storage.stacks) {
        for (const Voice& v : stack.voices) before.push_back(v.mods.env[1]);
      }
      s->release_note(n);
      std::size_t i = 0;
      for (const VoiceStack& stack : s->core.storage.stacks) {
        for (const Voice& v : stack.voices) {
          const ExpAdsr& b = before[i++];
          if (v.mods.env[1].next_val == b.next_val && v.mods.env[1].stage == b.stage) continue;
          // The one changed: the stack that took the waiting note.
          EXPECT_TRUE(c.env1_retrigger) << c.name();
          EXPECT_EQ(v.mods.env[1].stage, AdsrStage::A) << c.name();
          EXPECT_EQ(v.mods.env[1].next_val, b.next_val) << c.name();
        }
      }
    }
    EXPECT_EQ(s->core.storage.waiting.len, 0) << c.name();
    for (std::uint8_t n : second) {
      for (int v = 0; v < c.unison; ++v) EXPECT_GT(stack_of(*s, n).voices[v].mods.env[1].next_val, 0.0) << c.name();
    }
    return;
  }
  render(*s, FIRST_NOTE);
  for (std::uint8_t n : first) s->release_note(n);
  render(*s, 100);
  for (std::uint8_t n : second) s->hold_note(n, 100);
  const auto& spec = s->params.voice.mods.env[1];
  int started = 0;
  for (int i = 0; i < 2000 && started < c.notes; ++i) {
    // Where each envelope gets to in this sample, had no note started: a fading voice steps
    // its envelopes until its last sample.
    std::vector<ExpAdsr> next;
    std::vector<bool> stealing;
    for (const VoiceStack& stack : s->core.storage.stacks) {
      stealing.push_back(stack.state == StackState::Stealing);
      for (const Voice& v : stack.voices) {
        ExpAdsr e = v.mods.env[1];
        if (v.active) e.tick(spec);
        if (c.env1_retrigger) e.trigger();
        next.push_back(e);
      }
    }
    s->render();
    for (std::size_t k = 0; k < s->core.storage.stacks.size(); ++k) {
      const VoiceStack& stack = s->core.storage.stacks[k];
      if (!stealing[k] || stack.state != StackState::Held) continue;
      ++started;
      for (int v = 0; v < c.unison; ++v) {
        const ExpAdsr& e = stack.voices[v].mods.env[1];
        const ExpAdsr& n = next[k * VoiceStack::VOICES + static_cast<std::size_t>(v)];
        EXPECT_EQ(e.next_val, n.next_val) << c.name() << " voice " << v;
        EXPECT_EQ(e.stage, n.stage) << c.name() << " voice " << v;
        EXPECT_TRUE(c.env1_release < ENV0_RELEASE || e.next_val > 0.0) << c.name() << " voice " << v;
      }
    }
  }
  EXPECT_EQ(started, c.notes) << c.name();
}

TEST(EnvelopeRestart, FromSilenceFromItsStartOtherwiseFromItsLevel) {
  struct Voices {
    std::uint8_t unison, notes;
  };
  std::vector<Case> cases;
  for (Start start : {Start::AfterRelease, Start::AfterCut, Start::Legato, Start::Steal}) {
    for (Patch patch : {SWELL, PLUCK}) {
      for (double release : {0.01, 2.0}) {  // shorter and longer than envelope 0's
        for (Voices voices : {Voices{1, 1}, Voices{3, 1}, Voices{1, 3}}) {
          for (bool retrigger : {false, true}) {
            cases.push_back({patch, release, voices.unison, voices.notes, retrigger, start});
          }
        }
      }
    }
  }
  for (const Case& c : cases) {
    if (c.start == Start::AfterRelease || c.start == Start::AfterCut) {
      expect_played_from_the_start(c);
    } else {
      expect_carried_on(c);
    }
  }
}

}  // namespace
}  // namespace tovek
