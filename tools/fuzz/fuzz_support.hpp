// What the harnesses share: the checks that make a finding and the sample rates a host may ask
// for.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace tovek_fuzz {

// The loudest a render can be, from the structure of the mix. One sounding note (a voice stack,
// its unison voices scaled to one) feeds its low-pass at most 1.68: two oscillators of at most
// 2.3 each (triangle 1, pulse 0.7 and saw 0.6, their corrections included), the sub-oscillator
// 1 and noise 0.5, each at a level of at most 1.1 (1 and its deviation), a quarter of that sum.
// The four-pole low-pass at full resonance with its cutoff at the top of the band (0.45 times
// the rate) holds at most 370 times its input in its memory, which a cutoff that falls at once
// plays out (its output alone stays below 61 times): the summed magnitude of that memory's
// impulse response. Then the velocity factor, the output high-pass (2.27, its impulse
// response's summed magnitude; 13.6 once its cutoff has moved while notes sounded, since
// lowering it plays out its memory, at most 12.6 times its input) and the master volume (1). At
// most 16 notes sound at once.
class OutputBound {
 public:
  // velocityFactor: the amplifier's largest, 2 for velocity 127 (the plug-in's highest), 4 for
  // 255 (what the engine's interface takes).
  explicit OutputBound(double velocityFactor) : velocityFactor_(velocityFactor) {}

  void noteOn() { ++notes_; }
  // A change of table entry `index`; only the high-pass cutoff's, while a note may sound, counts.
  void paramChanged(std::uint32_t index) {
    if (index == kHighPassCutoff) highPassMoved_ = highPassMoved_ || notes_ > 0;
  }
  double limit() const;

 private:
  static constexpr std::uint32_t kHighPassCutoff = 2;  // table index
  double velocityFactor_;
  int notes_ = 0;
  bool highPassMoved_ = false;
};

// With TOVEK_FUZZ_TRACE=1, prints what the harness does (printf-style), to read a finding.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Stops the run as a finding (libFuzzer keeps the input as a crash artifact) unless it holds.
void require(bool condition, const char* what);

// Every sample finite and within the bound.
void requireSound(const float* samples, std::size_t count, const char* where, const OutputBound& bound);

// The rates the plug-in takes (kit/samplerates.h), those hosts use; it refuses any other.
bool isHostRate(double rate);

// One of the usual rates hosts use, 8 kHz to 768 kHz.
double pickHostRate(FuzzedDataProvider& in);
// Any rate at all, what a host should never ask for included.
double pickAnyRate(FuzzedDataProvider& in);

}  // namespace tovek_fuzz
