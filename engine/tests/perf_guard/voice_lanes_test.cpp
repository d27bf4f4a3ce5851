// The pool's batched render against the scalar reference: several stacks rendered together,
// with each lane kernel the build has (and the scalar steps alone), must give every voice the
// samples and the state Voice::render gives it, and draw the generator alike.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../stack/test_patch.hpp"
#include "voice/stack.hpp"
#include "voice/voice_lanes.hpp"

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

// Every field the render reads or writes.
std::string voice_difference(const Voice& a, const Voice& b) {
  auto differs = [](double x, double y) { return bits(x) != bits(y); };
  for (int o = 0; o < 2; ++o) {
    const quorlin_dsp::PitchCache& p = a.osc[o].pitch;
    const quorlin_dsp::PitchCache& q = b.osc[o].pitch;
    if (differs(a.osc[o].phase.current, b.osc[o].phase.current)) return "osc phase";
    // The whole pitch cache must match, not just the output pitch, because a voice that reuses its
    // cached pitch depends on every stored input.
    if (differs(p.last_input_pitch, q.last_input_pitch) || differs(p.last_octave_offset, q.last_octave_offset) ||
        differs(p.last_semis_offset, q.last_semis_offset) || differs(p.last_env_amt, q.last_env_amt) ||
        differs(p.last_lfo_amt, q.last_lfo_amt) || differs(p.last_output_pitch, q.last_output_pitch)) {
      return "pitch cache";
    }
  }
  if (!same_bits(a.mods, b.mods)) return "modulators";
  if (differs(a.sub.current, b.sub.current)) return "sub phase";
  for (int s = 0; s < 2; ++s) {
    for (int h = 0; h < 2; ++h) {
      if (differs(a.lpf.stages[s].hist[h], b.lpf.stages[s].hist[h])) return "filter memory";
    }
  }
  // The filter coefficients are compared as well as the filter memory, since cached coefficients
  // carry from one sample to the next.
  const quorlin_dsp::SvfCoef& c = a.lpf.coef;
  const quorlin_dsp::SvfCoef& d = b.lpf.coef;
  if (differs(c.g_prime, d.g_prime) || differs(c.g, d.g) || differs(c.k, d.k) || differs(c.coef[0], d.coef[0]) ||
      differs(c.coef[1], d.coef[1]) || differs(c.coef[2], d.coef[2])) {
    return "filter coefficients";
  }
  // Besides activity and the declick fade, the latched flag must match too.
  if (a.active != b.active || differs(a.declick, b.declick) || a.latched != b.latched) return "activity or fade";
  for (int z = 0; z < 3; ++z) {
    if (a.zero_crossings[z] != b.zero_crossings[z]) return "zero crossings";
  }
  // Glide is compared by its kind and steady value only.
  if (a.glide.kind != b.glide.kind || differs(a.glide.steady, b.glide.steady)) return "glide";
  return "";
}

// Both LFOs, both envelopes on pitch, tone and cutoff, sync, sub and noise.
VoiceParams full_patch() {
  VoiceParams p = saw_patch(16, 3, 0.003);
  for (std::uint8_t o = 0; o < 2; ++o) {
    // Triangle, pulse and saw are all switched on for both oscillators.
    for (WaveShape w : {WaveShape::Tri, WaveShape::Pulse, WaveShape::Saw})
      set_switch(p, VoiceParam::osc_shape(o, w), true);
    set_real(p, VoiceParam::osc_mix(o), 0.7);
    for (std::uint8_t t = 0; t < 2; ++t) {
      for (std::uint8_t s = 0; s < 2; ++s) {
        // With the higher base, osc 1, target 1, source 1 gets 0.45 from its envelope.
        set_real(p, VoiceParam::osc_param_env(o, t, s), 0.15 + 0.1 * (o + t + s));
        set_real(p, VoiceParam::osc_param_lfo(o, t, s), 0.05 * (1 + o + t + s));
      }
    }
  }
  set_real(p, VoiceParam::osc_mix(2), 0.5);
  set_real(p, VoiceParam::osc_mix(3), 0.2);
  set_switch(p, VoiceParam::osc_sync(), true);
  set_real(p, VoiceParam::lpf_cutoff(), 2500.0);
  set_real(p, VoiceParam::lpf_res(), 0.7);
  set_real(p, VoiceParam::lpf_cutoff_env(0), 0.6);
  set_real(p, VoiceParam::lpf_cutoff_lfo(1), 0.4);
  set_real(p, VoiceParam::lpf_cutoff_kbd(), 0.5);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::A), 0.002);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::D), 0.004);
  set_real(p, VoiceParam::env_stage(0, AdsrStage::S), 0.5);
  set_real(p, VoiceParam::env_stage(1, AdsrStage::D), 0.003);
  set_real(p, VoiceParam::env_stage(1, AdsrStage::S), 0.2);
  set_real(p, VoiceParam::lfo_rate(0), 9.0);
  set_real(p, VoiceParam::lfo_rate(1), 3.0);
  set_switch(p, VoiceParam::lfo_shape(1, WaveShape::Sine), true);
  set_real(p, VoiceParam::lfo_delay(0), 0.001);
  return p;
}

// Pitches below 0 Hz (the phases run backwards), pulse widths past the cycle (a tone beyond
// the table's range, which the engine's interface lets through), a cutoff far past half the
// rate and one pushed below 0 by the LFO.
VoiceParams extreme_patch() {
  VoiceParams p = full_patch();
  // At 384 kHz, half the rate is 192 kHz, which the 1e6 cutoff set below is still far above.
  p.update_clock(quorlin_dsp::Clock(384000.0));
  set_real(p, VoiceParam::pitch(), -12.0);
  // Octaves are set as signed-byte values through set, since their range kind is I8 rather than
  // Float.
  p.set(VoiceParam::octave(), ParamValue::of_i8(-1));
  set_real(p, VoiceParam::osc_pitch(0), -12.0);
  p.set(VoiceParam::osc_octave(0), ParamValue::of_i8(-1));
  set_real(p, VoiceParam::osc_pitch(1), 120.0);  // past the sample rate at the top notes
  for (std::uint8_t o = 0; o < 2; ++o) {
    // Tone is 1.0 for oscillator 0 and 3.0 for oscillator 1.
    set_real(p, VoiceParam::osc_tone(o), 1.0 + 2.0 * o);
    // LFO 0 drives both tone (target 1) and pitch (target 0) of each oscillator at full depth.
    set_real(p, VoiceParam::osc_param_lfo(o, 1, 0), 1.0);
    set_real(p, VoiceParam::osc_param_lfo(o, 0, 0), 1.0);
  }
  set_real(p, VoiceParam::lpf_cutoff(), 1e6);
  set_real(p, VoiceParam::lpf_cutoff_lfo(0), 1.0);
  set_real(p, VoiceParam::lpf_cutoff_lfo(1), 1.0);
  // A 200 Hz LFO with no delay moves pitch, tone and cutoff hard from the first sample.
  set_real(p, VoiceParam::lfo_rate(0), 200.0);
  set_real(p, VoiceParam::lfo_delay(0), 0.0);
  return p;
}

// Oscillator 1 linked to oscillator 0, no sync, no noise, the default table's shape; pitch and
// cutoff follow the envelopes only, so that voices in sustain keep their cached pitch and
// filter coefficients while others move.
VoiceParams linked_patch() {
  VoiceParams p = full_patch();
  set_switch(p, VoiceParam::osc_link(1), true);
  set_switch(p, VoiceParam::osc_sync(), false);
  set_real(p, VoiceParam::osc_mix(3), 0.0);
  for (std::uint8_t s = 0; s < 2; ++s) {
    // Oscillator 0's pitch and the cutoff lose their LFO routes, leaving the envelopes as their
    // only movers.
    set_real(p, VoiceParam::osc_param_lfo(0, 0, s), 0.0);
    set_real(p, VoiceParam::lpf_cutoff_lfo(s), 0.0);
  }
  return p;
}

// What happens to the stacks at one sample.
struct Event {
  // The sample index at which apply runs, before that sample is rendered. It runs on both the
  // batched and the reference copies.
  int at;
  std::function<void(std::vector<VoiceStack>&, const VoiceParams&)> apply;
};

struct Case {
  const char* name;
  VoiceParams (*patch)();
  // The number of stacks, each initialised with unison voices.
  int stacks;
  std::uint8_t unison;
  int samples;
  std::vector<Event> events;
};

// Every held note has velocity 90.
auto hold(int stack, std::uint8_t note) {
  return
      [=](std::vector<VoiceStack>& s, const VoiceParams& p) { s[static_cast<std::size_t>(stack)].hold(p, note, 90); };
}
auto release_voice(int stack, int voice) {
  return [=](std::vector<VoiceStack>& s, const VoiceParams& p) {
    s[static_cast<std::size_t>(stack)].voices[static_cast<std::size_t>(voice)].release(p);
  };
}
// Unlike release_voice, this takes no parameters and ends the voice through fast_release.
auto fast_release_voice(int stack, int voice) {
  return [=](std::vector<VoiceStack>& s, const VoiceParams&) {
    s[static_cast<std::size_t>(stack)].voices[static_cast<std::size_t>(voice)].fast_release();
  };
}

// Every voice's oscillator phases just past the wrap, so that the slow backwards ones soon
// run below 0.
void phases_near_the_wrap(std::vector<VoiceStack>& stacks, const VoiceParams&) {
  // Phases are set to 2e-5 and 3e-5, just above 0, so that the negative pitches of the extreme
  // patch take them below 0 within a few samples.
  for (VoiceStack& s : stacks) {
    for (Voice& v : s.voices) {
      v.osc[0].phase.set(2e-5);
      v.osc[1].phase.set(3e-5);
    }
  }
}

// The cases cover equal and staggered starts, voices ending or fast-releasing partway through,
// seven single-voice stacks with notes from 0 to 127, and eight-voice stacks on the extreme patch.
std::vector<Case> cases() {
  // clang-format off
  return {
      {"a chord struck together", full_patch, 5, 3, 1500,
       {{0, hold(0, 48)}, {0, hold(1, 52)}, {0, hold(2, 55)}, {0, hold(3, 59)}, {0, hold(4, 62)}}},
      {"notes struck apart, in different stages", full_patch, 4, 3, 2500,
       {{0, hold(0, 40)}, {37, hold(1, 47)}, {301, hold(2, 54)}, {302, hold(3, 61)}, {900, release_voice(1, 1)}}},
      {"voices finishing and fast-releasing mid-batch", full_patch, 3, 3, 3000,
       {{0, hold(0, 60)}, {0, hold(1, 64)}, {0, hold(2, 67)}, {200, release_voice(0, 1)}, {200, release_voice(2, 0)},
        {450, fast_release_voice(1, 2)}, {451, fast_release_voice(0, 0)}, {800, release_voice(1, 0)}}},
      {"odd voice counts", linked_patch, 7, 1, 1200,
       {{0, hold(0, 30)}, {0, hold(1, 31)}, {5, hold(2, 90)}, {5, hold(3, 100)}, {9, hold(4, 127)}, {400, hold(5, 0)},
        {401, hold(6, 12)}, {700, release_voice(3, 0)}}},
      {"backwards phases and out-of-range widths and cutoffs", extreme_patch, 3, 8, 3000,
       {{0, hold(0, 0)}, {0, hold(1, 1)}, {0, phases_near_the_wrap}, {100, hold(2, 127)}}},
  };
  // clang-format on
}

// The scalar entry has a null render function. SSE2 is always tested, and AVX2 only when the
// processor reports it and the build provides its render function.
std::vector<LaneKernelInfo> kernels() {
  std::vector<LaneKernelInfo> k = {{nullptr, 1, "scalar"}, lane_kernel_sse2()};
  if (cpu_has_avx2() && lane_kernel_avx2().render != nullptr) k.push_back(lane_kernel_avx2());
  return k;
}

TEST(VoiceLanes, PoolRendersEveryVoiceAsItWouldAlone) {
  for (const LaneKernelInfo& kernel : kernels()) {
    for (const Case& c : cases()) {
      const VoiceParams p = c.patch();
      Rng init;
      // All stacks are initialised from one generator and then copied, so the batched and
      // reference runs start from identical state.
      std::vector<VoiceStack> lanes(static_cast<std::size_t>(c.stacks));
      for (VoiceStack& s : lanes) s.init(c.unison, init);
      std::vector<VoiceStack> alone = lanes;
      Rng rng_lanes{9};
      Rng rng_alone{9};
      // One share, holding the kernel under test, is reused for every sample. Its modulator cache
      // is cleared at the start of each sample.
      PoolShare share;
      share.kernel = kernel;
      const std::string what = std::string(kernel.name) + ", " + c.name;
      for (int n = 0; n < c.samples; ++n) {
        // All events for a sample run in list order, on both copies, before the sample renders.
        for (const Event& e : c.events) {
          if (e.at != n) continue;
          e.apply(lanes, p);
          e.apply(alone, p);
        }
        std::vector<double> sums(lanes.size());
        share.mods.clear();
        // Renders every stack in one call. The callback writes each stack's sum to its index in
        // sums through the opaque pointer.
        render_stacks(
            lanes.data(), c.stacks, p, rng_lanes, share,
            [](void* out, int i, double sum) {
              (*static_cast<std::vector<double>*>(out))[static_cast<std::size_t>(i)] = sum;
            },
            &sums);
        for (std::size_t s = 0; s < alone.size(); ++s) {
          VoiceStack& stack = alone[s];
          double sum = 0.0;
          // A stack counts as finished only if every one of its voices is inactive after this
          // sample's render.
          bool finished = true;
          for (int v = 0; v < stack.voice_count(); ++v) {
            Voice& voice = stack.voices[static_cast<std::size_t>(v)];
            sum = sum + voice.render(p, rng_alone);
            finished = finished && !voice.active;
          }
          // The reference ends each stack's sample with its finished flag once its voices have
          // rendered. The batched path must leave the same state.
          stack.end_sample(p, finished);
          // The stack's output is checked before its voices. The first mismatch stops the test
          // with the kernel, case, stack and sample in the message.
          ASSERT_EQ(bits(sums[s]), bits(sum)) << what << ", stack " << s << ", sample " << n;
          for (int v = 0; v < stack.voice_count(); ++v) {
            const std::size_t i = static_cast<std::size_t>(v);
            ASSERT_EQ(voice_difference(lanes[s].voices[i], stack.voices[i]), "")
                << what << ", stack " << s << ", voice " << v << ", sample " << n;
          }
        }
        // After every sample, the batched path must have drawn from the generator exactly as the
        // voice-by-voice reference did.
        ASSERT_EQ(rng_lanes.state, rng_alone.state) << what << ", sample " << n;
      }
    }
  }
}

}  // namespace
}  // namespace tovek
