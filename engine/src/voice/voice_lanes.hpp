#pragma once
// The pool's batched render: one sample of every voice of a run of stacks, each voice's
// arithmetic exactly its own, as Voice::render would do it.
//
// Three passes over the voices, in stack order and voice order:
// 1. Sources (scalar, in order): each sounding voice's modulator step, shared between voices
//    whose sources are in the same state (ModShare), its base pitch, and its noise draw, so
//    that the generator is drawn in voice order as before.
// 2. Lanes (vector): the voices that need no per-voice branching (not fast-releasing) are
//    listed side by side, one array per field (LaneJobs), and a kernel takes them two (SSE2)
//    or four (AVX2, when the processor has it) at a time through oscillators, sub-oscillator,
//    noise, filter and amplifier: the same IEEE operations in the same order on each lane.
//    Branches become masks; what a lane must do alone (a pitch or filter-coefficient cache
//    miss with its exp2 or tan, a phase outside [0, 2) for fmod) it does through the scalar
//    functions declared below.
// 3. Outputs (scalar, in order): the fast-releasing voices take the scalar steps
//    (voice_steps.hpp), and so does every voice under settings the kernels do not cover (a
//    sine in an oscillator's waveform set); then each stack sums its voices and moves on, as
//    VoiceStack::render always has.
#include <cstdint>

#include "quorlin_dsp/util/rng.hpp"
#include "voice/mod_share.hpp"
#include "voice/voice.hpp"
#include "voice/voice_params.hpp"
#include "voice/voice_steps.hpp"

namespace tovek {

struct VoiceStack;

// The voices of pass 2, one field per array so that a kernel loads two or four lanes at once.
struct LaneJobs {
  static constexpr int MAX = 128;  // every voice of the pool
  static constexpr int PAD = 3;    // room for the last group's unused lanes
  Voice* voice[MAX + PAD];
  const VoiceMod* mod[MAX + PAD];
  double base[MAX + PAD];   // pitch, cycles per sample
  double noise[MAX + PAD];  // the voice's draw, when noise plays
  double out[MAX + PAD];
};

// What the kernel reads from the settings, gathered once per sample; values in every lane.
struct LaneSettings {
  struct Splat {
    alignas(32) double lanes[4];
    void set(double x) { lanes[0] = lanes[1] = lanes[2] = lanes[3] = x; }
    double value() const { return lanes[0]; }
  };
  struct Osc {
    Splat tone;
    Splat semis;
    Splat ratio;      // octave factor
    Splat width_den;  // 1 + the tone amounts
    std::uint8_t shapes;
    bool link;
  };
  Splat mix[4];
  bool osc0_runs, osc1_runs, sub_runs, noise_runs;
  bool sync;
  bool link1;
  Osc osc[2];
  Splat cutoff, pi_tick, k;
  Splat kbd_amt, lpf_vel_amt, vel_amt;

  static LaneSettings from(const VoiceParams& p);
  // False when a setting needs a step the kernels do not take (a sine in an oscillator).
  bool batchable() const;
};

// Renders jobs [0, count) (count a multiple of the kernel's width, the unused lanes copies of
// a real one). share provides the exponential memos for pitch-cache misses.
using LaneKernel = void (*)(LaneJobs& jobs, int count, const LaneSettings& s, ModShare& share);
struct LaneKernelInfo {
  LaneKernel render;
  int width;
  const char* name;
};
LaneKernelInfo lane_kernel_sse2();
bool cpu_has_avx2();
// Call only where cpu_has_avx2(); render is null where the build has no AVX2 kernel.
LaneKernelInfo lane_kernel_avx2();
// AVX2 when both the build and the processor have it, else SSE2.
LaneKernelInfo best_lane_kernel();

// A lane's own calls from the kernels: exp2 through the share's memo for oscillator osc,
// fmod(x, 1.0), and tan(x[i]) into out[i] for each lane i of n whose bit is set.
double lane_exp2(ModShare& share, int osc, double x);
double lane_fmod_one(double x);
void lane_tan(const double* x, double* out, int n, int bits);

// Everything one sample of the pool needs besides the voices: built once with the engine, its
// memos cleared before every sample (ModShare::clear).
struct PoolShare {
  ModShare mods;
  LaneJobs jobs;
  // The voices pass 3 renders with the scalar steps, in order, with their noise draws.
  struct Scalar {
    VoiceSteps::Lane lane;
    double noise;
  };
  Uninit<Scalar> scalar[LaneJobs::MAX];
  // Per voice in pass order: 0 silent, 1 a lane of pass 2, 2 a scalar voice.
  std::uint8_t kind[LaneJobs::MAX];
  LaneKernelInfo kernel = best_lane_kernel();  // a null render takes the scalar steps only
};

// One sample of stacks [0, n): calls done(i, sum of stack i's voices) for each stack in order,
// right after the stack has moved on (VoiceStack::end_sample).
void render_stacks(VoiceStack* stacks, int n, const VoiceParams& p, quorlin_dsp::Rng& rng, PoolShare& share,
                   void (*done)(void* context, int stack, double sum), void* context);

}  // namespace tovek
