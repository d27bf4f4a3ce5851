// Engine cost through the plain interface, as the plug-in drives it at 48 kHz.
// Counters: nanoseconds per voice and sample, and percent of one core at 48 kHz.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "tovek/engine.h"

namespace {

constexpr float RATE = 48000.0f;
constexpr int BLOCK = 480;

using Settings = std::vector<std::pair<uint32_t, double>>;

// Table indexes.
enum : uint32_t {
  MAX_POLY = 0, UNISON = 1, HPF = 2, NOISE = 13, OSC0_PITCH_ENV0 = 24, OSC0_TONE_ENV0 = 25,
  OSC0_PITCH_LFO0 = 28, OSC0_TONE_LFO1 = 31, OSC1_PITCH_ENV0 = 32, OSC1_TONE_ENV0 = 33,
  OSC1_PITCH_LFO1 = 38, OSC1_TONE_LFO0 = 37, LPF_CUTOFF = 40, LPF_RES = 41, LPF_ENV0 = 43, LPF_LFO0 = 45,
  LPF_LFO1 = 46, ENV0_A = 47, ENV0_D = 48, ENV0_S = 49, ENV0_R = 50, ENV1_D = 52, ENV1_S = 53,
  LFO0_RATE = 57, LFO1_RATE = 58, LFO1_SINE = 62, OSC1_LINK = 70, SYNC = 71,
};

// Both LFOs and an envelope on pitch, tone and cutoff, noise and sync on.
const Settings HEAVY = {
    {NOISE, 0.3},           {OSC0_PITCH_ENV0, 0.2}, {OSC0_TONE_ENV0, 0.5}, {OSC0_PITCH_LFO0, 0.1},
    {OSC0_TONE_LFO1, 0.3},  {OSC1_PITCH_ENV0, 0.3}, {OSC1_TONE_ENV0, 0.4}, {OSC1_PITCH_LFO1, 0.1},
    {OSC1_TONE_LFO0, 0.2},  {OSC1_LINK, 0.0},       {SYNC, 1.0},           {LPF_CUTOFF, 3000.0},
    {LPF_RES, 0.4},         {LPF_ENV0, 0.5},        {LPF_LFO0, 0.3},       {LPF_LFO1, 0.2},
    {ENV0_A, 0.01},         {ENV0_D, 2.0},          {ENV0_S, 0.7},         {ENV0_R, 0.5},
    {ENV1_D, 3.0},          {ENV1_S, 0.2},          {LFO0_RATE, 5.0},      {LFO1_RATE, 0.7},
    {LFO1_SINE, 1.0},
};

// Create, init, the initial values as the plug-in holds them, its two resets.
SynthHandle start(const Settings& patch, int notes, int unison) {
  SynthHandle h = synth_create();
  synth_init(h);
  for (uint32_t i = 0; i < 72; ++i) {
    ParamInfo info = param_info(h, i);
    free_c_string(info.units);
    synth_set_param(h, i, static_cast<double>(static_cast<float>(info.initial_value)));
  }
  synth_set_sample_rate(h, 44100.0f);
  synth_set_sample_rate(h, RATE);
  synth_set_param(h, MAX_POLY, 16.0);
  synth_set_param(h, UNISON, unison);
  for (const auto& [index, value] : patch) synth_set_param(h, index, value);
  for (int n = 0; n < notes; ++n) synth_hold_note(h, static_cast<uint8_t>(36 + 3 * n), 100);
  return h;
}

void render_seconds(SynthHandle h, double seconds) {
  for (long i = 0; i < static_cast<long>(seconds * RATE); ++i) benchmark::DoNotOptimize(synth_render(h));
}

void measure(benchmark::State& state, SynthHandle h, int voices) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  for (auto _ : state) {
    for (int i = 0; i < BLOCK; ++i) benchmark::DoNotOptimize(synth_render(h));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  const double samples = static_cast<double>(state.iterations()) * BLOCK;
  if (voices > 0) state.counters["ns_per_voice_sample"] = seconds * 1e9 / (samples * voices);
  state.counters["core_pct_48k"] = 100.0 * seconds / (samples / RATE);
  synth_destroy(h);
}

void BM_Voices(benchmark::State& state, const Settings* patch, int notes, int unison) {
  SynthHandle h = start(*patch, notes, unison);
  render_seconds(h, 0.5);  // past the attacks
  measure(state, h, notes * unison);
}

void BM_Idle(benchmark::State& state) { measure(state, start({}, 0, 1), 0); }

// Long after the last note: only the decaying high-pass memory is left.
void BM_SilenceAfterNotes(benchmark::State& state) {
  Settings patch = HEAVY;
  patch.push_back({HPF, 20.0});
  SynthHandle h = start(patch, 16, 8);
  render_seconds(h, 0.5);
  for (int n = 0; n < 16; ++n) synth_release_note(h, static_cast<uint8_t>(36 + 3 * n));
  render_seconds(h, 60.0);
  measure(state, h, 0);
}

const Settings DEFAULT = {};

BENCHMARK_CAPTURE(BM_Voices, default_1_voice, &DEFAULT, 1, 1);
BENCHMARK_CAPTURE(BM_Voices, default_6_voices, &DEFAULT, 6, 1);
BENCHMARK_CAPTURE(BM_Voices, default_128_voices, &DEFAULT, 16, 8);
BENCHMARK_CAPTURE(BM_Voices, heavy_1_voice, &HEAVY, 1, 1);
BENCHMARK_CAPTURE(BM_Voices, heavy_6_voices, &HEAVY, 6, 1);
BENCHMARK_CAPTURE(BM_Voices, heavy_128_voices, &HEAVY, 16, 8);
BENCHMARK(BM_Idle);
BENCHMARK(BM_SilenceAfterNotes);

}  // namespace

BENCHMARK_MAIN();
