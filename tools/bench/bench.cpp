// Engine cost through the plain interface, as the plug-in drives it at 48 kHz.
// Counters: nanoseconds per voice and sample, and percent of one core at 48 kHz.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "patches.hpp"

namespace {

using namespace tovek::bench;

constexpr int BLOCK = 480;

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
