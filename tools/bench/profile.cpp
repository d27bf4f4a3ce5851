// tovek-profile: plays one benchmark patch for a fixed number of samples, for profilers.
// Under callgrind (--collect-atstart=no) only the measured samples are counted, so the
// instruction count divided by samples and voices is a repeatable cost per voice-sample.
//   tovek-profile default|heavy|idle [samples] [notes] [unison]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "patches.hpp"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

using namespace tovek::bench;

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "heavy";
  const long samples = argc > 2 ? std::atol(argv[2]) : 48000;
  int notes = argc > 3 ? std::atoi(argv[3]) : 16;
  int unison = argc > 4 ? std::atoi(argv[4]) : 8;
  const Settings* patch = &HEAVY;
  if (which == "default") {
    patch = &DEFAULT;
  } else if (which == "idle") {
    patch = &DEFAULT;
    notes = 0;
    unison = 1;
  } else if (which != "heavy") {
    std::fprintf(stderr, "usage: tovek-profile default|heavy|idle [samples] [notes] [unison]\n");
    return 2;
  }
  SynthHandle h = start(*patch, notes, unison);
  double sink = 0.0;
  for (long i = 0; i < static_cast<long>(RATE / 2); ++i) sink += synth_render_f64(h);  // past the attacks

  const auto begin = std::chrono::steady_clock::now();
  CALLGRIND_START_INSTRUMENTATION;
  for (long i = 0; i < samples; ++i) sink += synth_render_f64(h);
  CALLGRIND_STOP_INSTRUMENTATION;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  const int voices = notes * unison;
  std::printf("%s: %ld samples, %d voices, %.1f ns per voice-sample, %.2f %% of a core at 48 kHz (sum %.17g)\n",
              which.c_str(), samples, voices,
              voices > 0 ? seconds * 1e9 / (static_cast<double>(samples) * voices) : 0.0,
              100.0 * seconds / (static_cast<double>(samples) / RATE), sink);
  synth_destroy(h);
  return 0;
}
