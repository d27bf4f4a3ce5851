// A stack renders its unison voices together and lets voices with equal modulation states
// share one modulator tick; voices whose states differ must still get exactly their own.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "../stack/test_patch.hpp"
#include "voice/stack.hpp"

namespace tovek {
namespace {

using quorlin_dsp::AdsrStage;
using quorlin_dsp::Rng;
using quorlin_dsp::WaveShape;
using testing::saw_patch;
using testing::set_real;
using testing::set_switch;

// Compares doubles by bit pattern, so 0.0 and −0.0 count as different.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Every source, both envelopes and both LFOs on pitch, tone and cutoff.
VoiceParams modulated_patch() {
  // Starts from the shared test patch and turns on every modulation route, so that each voice's
  // modulator state shows up in its output.
  VoiceParams p = saw_patch(1, 8);
  for (int o = 0; o < 2; ++o) {
    set_switch(p, VoiceParam::osc_shape(static_cast<std::uint8_t>(o), WaveShape::Pulse), true);
    set_real(p, VoiceParam::osc_mix(static_cast<std::uint8_t>(o)), 0.8);
    for (int t = 0; t < 2; ++t) {
      for (int s = 0; s < 2; ++s) {
        // The structured binding gives uint8_t copies of the loop counters for the index
        // arguments. The amounts grow with the indexes: osc 1, target 1, source 1 gets 0.4 from
        // its envelope and 0.2 from its LFO.
        const auto [oo, tt, ss] =
            std::array{static_cast<std::uint8_t>(o), static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(s)};
        set_real(p, VoiceParam::osc_param_env(oo, tt, ss), 0.1 + 0.1 * (o + t + s));
        set_real(p, VoiceParam::osc_param_lfo(oo, tt, ss), 0.05 * (1 + o + t + s));
      }
    }
  }
  set_real(p, VoiceParam::osc_mix(2), 0.5);
  set_real(p, VoiceParam::osc_mix(3), 0.2);
  set_switch(p, VoiceParam::osc_sync(), true);
  set_real(p, VoiceParam::lpf_cutoff(), 2500.0);
  set_real(p, VoiceParam::lpf_res(), 0.5);
  set_real(p, VoiceParam::lpf_cutoff_env(1), 0.6);
  set_real(p, VoiceParam::lpf_cutoff_lfo(0), 0.4);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::A), 0.002);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::D), 0.05);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::S), 0.5);
  set_real(p, VoiceParam::env_stage(1, AdsrStage::D), 0.03);
  set_real(p, VoiceParam::env_stage(1, AdsrStage::S), 0.2);
  set_real(p, VoiceParam::lfo_rate(0), 9.0);
  set_real(p, VoiceParam::lfo_rate(1), 3.0);
  set_switch(p, VoiceParam::lfo_shape(1, WaveShape::Sine), true);
  set_real(p, VoiceParam::lfo_delay(0), 0.01);
  return p;
}

// Compares by bits the state that rendering advances: both oscillator phases and last output
// pitches, all modulators, the sub phase, one filter history value, activity and declick.
bool same_voice(const Voice& a, const Voice& b) {
  for (int o = 0; o < 2; ++o) {
    if (bits(a.osc[o].phase.current) != bits(b.osc[o].phase.current)) return false;
    if (bits(a.osc[o].pitch.last_output_pitch) != bits(b.osc[o].pitch.last_output_pitch)) return false;
  }
  if (!same_bits(a.mods, b.mods)) return false;
  return bits(a.sub.current) == bits(b.sub.current) && bits(a.lpf.stages[1].hist[1]) == bits(b.lpf.stages[1].hist[1]) &&
         a.active == b.active && bits(a.declick) == bits(b.declick);
}

// Each case makes some voices' modulation differ from their neighbours' before rendering.
TEST(UnisonShare, StackRendersEachVoiceAsItWouldAlone) {
  // Each case changes the voices after the note is held, so the stack starts from uneven modulator
  // states.
  struct Case {
    const char* name;
    void (*diverge)(VoiceStack&);
  } cases[] = {
      {"all equal", [](VoiceStack&) {}},
      {"first voice differs", [](VoiceStack& s) { s.voices[0].mods.env[1].next_val += 1e-9; }},
      {"middle voices differ",
       [](VoiceStack& s) {
         s.voices[3].mods.lfo[1].phase.current = 0.25;
         s.voices[6].mods.env[0].stage = AdsrStage::S;
       }},
      {"zeros of either sign",  // equal as numbers, not as bits
       [](VoiceStack& s) {
         // The two kbd values compare equal with ==, so the bit-exact check below fails if voices
         // 3 and 4 do not each get their own tick.
         s.voices[3].mods.kbd = 0.0;
         s.voices[4].mods.kbd = -0.0;
       }},
      {"every voice differs",
       [](VoiceStack& s) {
         for (int i = 0; i < 8; ++i) s.voices[i].mods.lfo[0].phase.current = 0.1 * i;
       }},
      {"a finished and a fast-releasing voice",
       [](VoiceStack& s) {
         s.voices[2].active = false;
         // Voice 2 is already finished and voice 5 is fast-releasing, so the stack must handle
         // voices that are no longer in the normal path.
         s.voices[5].fast_release();
       }},
  };
  for (const Case& c : cases) {
    const VoiceParams p = modulated_patch();
    Rng init;
    VoiceStack stack;
    stack.init(8, init);
    stack.hold(p, 57, 100);
    c.diverge(stack);
    // The reference is a copy taken after the changes. Each of its voices is rendered on its own,
    // in order.
    std::array<Voice, 8> alone = stack.voices;
    Rng rng_stack{42};
    Rng rng_alone{42};
    for (int n = 0; n < 3000; ++n) {
      const double out = stack.render(p, rng_stack);
      double sum = 0.0;
      // The sum starts at 0.0 and adds voices 0 to 7 in order. Floating addition depends on order,
      // so the stack's output must be added in this same order to match bit for bit.
      for (Voice& v : alone) sum = sum + v.render(p, rng_alone);
      ASSERT_EQ(bits(out), bits(sum)) << c.name << ", sample " << n;
    }
    EXPECT_EQ(rng_stack.state, rng_alone.state) << c.name;
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(same_voice(stack.voices[i], alone[i])) << c.name << ", voice " << i;
  }
}

// Stacks of one pool share sine LFO steps and pitch exponentials within a sample; stacks whose
// LFOs or envelopes differ must still get exactly their own.
TEST(PoolShare, StacksRenderAsTheyWouldWithoutEachOther) {
  const VoiceParams p = modulated_patch();
  Rng init;
  std::array<VoiceStack, 4> shared;
  for (VoiceStack& s : shared) s.init(1, init);
  shared[2].init(3, init);
  // Each stack holds a different note (48, 53, 58, 63), so the pitch exponentials differ between
  // stacks.
  for (std::uint8_t i = 0; i < 4; ++i) shared[i].hold(p, static_cast<std::uint8_t>(48 + 5 * i), 90);
  shared[1].voices[0].mods.lfo[1].phase.current = 0.5;  // the sine LFO out of step
  shared[3].voices[0].mods.env[1].next_val = 0.25;      // the second envelope elsewhere
  std::array<VoiceStack, 4> apart = shared;
  Rng rng_shared{7};
  Rng rng_apart{7};
  for (int n = 0; n < 3000; ++n) {
    // A fresh share is created for each sample and passed to the four stacks in turn. Anything one
    // stack leaves in it can only be reused by later stacks in the same sample.
    PoolShare pool;
    for (int i = 0; i < 4; ++i) {
      const double a = shared[i].render(p, rng_shared, pool);
      // The apart copies render without a share and draw from their own generator with the same
      // seed, so the shared and apart outputs must match bit for bit.
      const double b = apart[i].render(p, rng_apart);
      ASSERT_EQ(bits(a), bits(b)) << "stack " << i << ", sample " << n;
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(same_voice(shared[i].voices[v], apart[i].voices[v])) << i << " " << v;
  }
}

}  // namespace
}  // namespace tovek
