/*
 * Renders one sample of a run of voice stacks, sending the voices that need no per-voice branching
 * through a vector lane kernel and the rest through the scalar steps. LaneSettings::from gathers
 * the settings once per sample, and best_lane_kernel picks AVX2 or SSE2 by what the processor
 * supports. render_stacks cuts the stacks into chunks of at most STACKS. render_chunk then takes
 * three passes: sources in voice order, the kernel over the job arrays, and finally scalar voices
 * and stack sums. Passes 1 and 3 index share.kind and share.scalar by the same slot counter, so
 * both must visit stacks and voices in the same order.
 */
#include "voice/voice_lanes.hpp"

#include <cmath>

#include "quorlin_dsp/util/log.hpp"
#include "quorlin_dsp/util/wrap.hpp"
#include "voice/stack.hpp"
#include "voice/voice_lanes_kernel.hpp"

namespace tovek {

LaneSettings LaneSettings::from(const VoiceParams& p) {
  LaneSettings s;
  for (int i = 0; i < 4; ++i) s.mix[i].set(p.mix[i]);
  const VoiceSteps::Levels level(p);
  s.osc0_runs = level.osc0_runs;
  s.osc1_runs = p.mix[1] > 0.0;
  s.sub_runs = p.mix[2] > 0.0;
  s.noise_runs = p.mix[3] > 0.0;
  s.sync = p.sync;
  s.link1 = p.osc[1].link;
  for (int o = 0; o < 2; ++o) {
    const OscSpec& spec = p.osc[o];
    // The parts of OscMod that follow from the settings alone.
    const OscMod fixed = OscMod::from(spec, ModValues{});
    s.osc[o].tone.set(spec.tone);
    s.osc[o].semis.set(spec.pitch);
    s.osc[o].ratio.set(fixed.ratio);
    s.osc[o].width_den.set(fixed.width_den);
    s.osc[o].shapes = spec.shapes.shapes;
    s.osc[o].link = spec.link;
  }
  s.cutoff.set(p.lpf.svf.cutoff);
  s.pi_tick.set(p.lpf.svf.pi_tick);
  s.k.set(p.lpf.svf.k);
  s.kbd_amt.set(p.lpf.kbd_amt);
  s.lpf_vel_amt.set(p.lpf.vel_amt);
  s.vel_amt.set(p.vel_amt);
  return s;
}

bool LaneSettings::batchable() const {
  // An oscillator that does not run never blocks batching, even when its waveform set holds a
  // sine.
  constexpr std::uint8_t SINE = 8;
  return !(osc0_runs && (osc[0].shapes & SINE)) && !(osc1_runs && (osc[1].shapes & SINE));
}

double lane_exp2(ModShare& share, int osc, double x) { return share.osc_exp2[osc](x); }

double lane_fmod_one(double x) { return quorlin_dsp::fmod_one(x); }

// Lanes whose bit is clear keep whatever the caller already stored in out.
void lane_tan(const double* x, double* out, int n, int bits) {
  for (int i = 0; i < n; ++i) {
    if ((bits >> i) & 1) out[i] = std::tan(x[i]);
  }
}

LaneKernelInfo lane_kernel_sse2() { return {&LaneKernelOf<F64x2>::render, F64x2::W, "SSE2"}; }

bool cpu_has_avx2() {
#if defined(__x86_64__) || defined(__i386__)
  // Fills the processor data that __builtin_cpu_supports reads.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

LaneKernelInfo best_lane_kernel() {
  // Nothing of the AVX2 unit is reached before the processor is known to run it.
  if (cpu_has_avx2()) {
    const LaneKernelInfo avx2 = lane_kernel_avx2();
    if (avx2.render != nullptr) return avx2;
  }
  return lane_kernel_sse2();
}

namespace {

enum : std::uint8_t { SILENT = 0, LANE = 1, SCALAR = 2 };

// At most STACKS stacks at a time: at most LaneJobs::MAX voices.
constexpr int STACKS = LaneJobs::MAX / VoiceStack::VOICES;

void render_chunk(VoiceStack* stacks, int n, const VoiceParams& p, quorlin_dsp::Rng& rng, PoolShare& share,
                  void (*done)(void* context, int stack, double sum), void* context, int first) {
  const VoiceSteps::Levels level(p);
  const LaneSettings settings = LaneSettings::from(p);
  const bool batch = share.kernel.render != nullptr && settings.batchable();
  // Clears the modulation memo whenever this chunk's voices, at most VOICES per stack, could push
  // its use past ModShare::MAX.
  if (share.mods.used + n * VoiceStack::VOICES > ModShare::MAX) share.mods.clear();
  LaneJobs& jobs = share.jobs;

  // Pass 1: each sounding voice's sources, pitch and noise draw, in order.
  int count = 0;
  int slot = 0;
  bool all_lanes[STACKS];
  for (int s = 0; s < n; ++s) {
    VoiceStack& stack = stacks[s];
    const int voices = stack.voice_count();
    const int first_job = count;
    for (int i = 0; i < voices; ++i, ++slot) {
      Voice& v = stack.voices[i];
      std::uint8_t& kind = share.kind[slot];
      kind = SILENT;
      if (!v.active) continue;
      const VoiceMod& mod = share.mods.tick_modulators(v.mods, p);
      VoiceSteps::Lane lane;
      if (!VoiceSteps::begin(lane, v, mod, p)) continue;
      // Every path draws noise here, so the generator is drawn in voice order whichever path
      // renders the voice; with the noise mix at zero nothing is drawn.
      const double r = level.mix[3] > 0.0 ? rng.next_f64() : 0.0;
      // The kernel assumes a gain of 1.0 and no latched fade, so fast-releasing and latched voices
      // take the scalar steps.
      if (batch && !v.fast_release_on && !v.latched) {
        jobs.voice[count] = &v;
        jobs.mod[count] = &mod;
        jobs.base[count] = lane.base;
        jobs.noise[count] = r;
        ++count;
        kind = LANE;
      } else {
        PoolShare::Scalar& sc = share.scalar[slot].value;
        sc.lane = lane;
        sc.noise = r;
        kind = SCALAR;
      }
    }
    // True only if every voice of the stack became a lane; a silent or scalar voice sends the
    // stack down the per-voice path, and a stack of zero voices also counts as all lanes.
    all_lanes[s] = count - first_job == voices;
  }

  // Pass 2, the last group's unused lanes copies of the last job: they compute what it does.
  if (count > 0) {
    const int width = share.kernel.width;
    // Rounds up to whole groups: with count 5 and width 4, padded is 8 and jobs 5 to 7 copy job 4;
    // PAD leaves room for these.
    const int padded = (count + width - 1) / width * width;
    for (int k = count; k < padded; ++k) {
      jobs.voice[k] = jobs.voice[count - 1];
      jobs.mod[k] = jobs.mod[count - 1];
      jobs.base[k] = jobs.base[count - 1];
      jobs.noise[k] = jobs.noise[count - 1];
    }
    share.kernel.render(jobs, padded, settings, share.mods);
  }

  // Pass 3: the scalar voices, then each stack's sum and its move, in order.
  slot = 0;
  int k = 0;
  for (int s = 0; s < n; ++s) {
    VoiceStack& stack = stacks[s];
    const bool was_released = stack.state == StackState::Released;
    const int voices = stack.voice_count();
    double sum = 0.0;
    bool finished = true;
    if (all_lanes[s]) {
      // Every voice is a lane, so sounds on: a lane is never latched.
      for (int i = 0; i < voices; ++i) sum = sum + jobs.out[k + i];
      k += voices;
      slot += voices;
      // Every lane sounds on, so only a stack with no voices finishes here.
      finished = voices == 0;
      if (was_released) {
        for (int i = 0; i < voices; ++i) stack.voices[i].release(p);
      }
    } else {
      for (int i = 0; i < voices; ++i, ++slot) {
        Voice& voice = stack.voices[i];
        double out = 0.0;
        if (share.kind[slot] == LANE) {
          out = jobs.out[k++];
        } else if (share.kind[slot] == SCALAR) {
          PoolShare::Scalar& sc = share.scalar[slot].value;
          out = VoiceSteps::sources_to_output(sc.lane, p, level, sc.noise, share.mods.osc_exp2);
        }
        // finished stays true only when every voice is inactive after its sample.
        if (!voice.active) {
          QDSP_INFO("tovek::voice::stack", "voice claims to be finished");
        } else {
          finished = false;
        }
        sum = sum + out;
        // A stack released on entry releases each voice only after that voice's sample is taken.
        if (was_released) voice.release(p);
      }
    }
    // The stack moves on before done sees its sum.
    stack.end_sample(p, finished);
    done(context, first + s, sum);
  }
}

}  // namespace

void render_stacks(VoiceStack* stacks, int n, const VoiceParams& p, quorlin_dsp::Rng& rng, PoolShare& share,
                   void (*done)(void* context, int stack, double sum), void* context) {
  // Each chunk reports absolute stack indices through first; for example, with STACKS 16 and n 40,
  // the chunks hold 16, 16 and 8 stacks.
  for (int first = 0; first < n; first += STACKS) {
    const int chunk = n - first < STACKS ? n - first : STACKS;
    render_chunk(stacks + first, chunk, p, rng, share, done, context, first);
  }
}

}  // namespace tovek
