// Main-thread parameter values on their way to the engine. The main thread posts; the audio
// thread collects them at the start of each process call. One slot per parameter holds the
// latest value, so a burst of changes costs one engine call, and neither side waits.
#pragma once

#include "tovek/engine.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

class SynthMailbox {
 public:
  SynthMailbox() {
    for (auto& slot : slots) slot.store(kEmpty, std::memory_order_relaxed);
  }

  // value must not be NaN (the empty mark is a NaN).
  void post(int32_t controlID, double value) {
    if (controlID < 0 || controlID >= TOVEK_ENGINE_PARAM_COUNT) return;
    slots[static_cast<size_t>(controlID)].store(std::bit_cast<uint64_t>(value), std::memory_order_release);
  }

  // Calls take(controlID, value) for every posted value, in control-id order.
  template <typename Take>
  void collect(Take&& take) {
    for (int32_t id = 0; id < TOVEK_ENGINE_PARAM_COUNT; ++id) {
      const uint64_t bits = slots[static_cast<size_t>(id)].exchange(kEmpty, std::memory_order_acq_rel);
      if (bits != kEmpty) take(id, std::bit_cast<double>(bits));
    }
  }

 private:
  static constexpr uint64_t kEmpty = 0x7FF8DEADBEEF0001ull;
  std::array<std::atomic<uint64_t>, TOVEK_ENGINE_PARAM_COUNT> slots;
};
