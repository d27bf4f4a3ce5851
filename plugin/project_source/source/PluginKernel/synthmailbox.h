// Main-thread parameter values on their way to the engine. The main thread posts; the audio
// thread collects them at the start of each process call. One value per parameter is kept, the
// latest, so a burst of changes costs one engine call per parameter.
//
// Values posted within a batch (a loaded state, with its bypass state) are published together
// when the batch ends, so that a process call takes all of them or none: a block never plays
// part of one state and part of another. Within what one collect takes, later values win over
// earlier ones, so a state replaces the single values posted before it and not yet taken, and
// single values posted after it apply on top of it. The core collects before the block's host
// parameter changes, which therefore apply on top of both.
//
// Three preallocated sets of values pass between the threads (a triple buffer): the main thread
// fills its own set and swaps it in as the newest with one atomic operation; the audio thread
// swaps the newest out when there is one. Neither side waits for the other or allocates. A
// publication the audio thread has not taken yet is carried into the next one, so nothing posted
// is lost.
#pragma once

#include "tovek/engine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

class SynthMailbox {
 public:
  // Main thread. Published at once, or with the batch when one is open.
  void post(int32_t controlID, double value) {
    if (controlID < 0 || controlID >= TOVEK_ENGINE_PARAM_COUNT) return;
    WriterTurn turn(writing);
    posted.value[static_cast<size_t>(controlID)] = value;
    posted.present[static_cast<size_t>(controlID)] = true;
    postedAny = true;
    if (batchDepth == 0) publish();
  }

  // Main thread. Batches nest; the outermost end publishes.
  void beginBatch() {
    WriterTurn turn(writing);
    ++batchDepth;
  }
  void endBatch() {
    WriterTurn turn(writing);
    if (batchDepth > 0 && --batchDepth == 0) publish();
  }

  // Main thread: the bypass state of a loaded state, posted within its batch.
  void postBypass(bool bypassed) {
    WriterTurn turn(writing);
    posted.bypass = bypassed ? kBypassOn : kBypassOff;
    postedAny = true;
    if (batchDepth == 0) publish();
  }

  // Audio thread. Calls take(controlID, value) for every value published since the last
  // collect, in control-id order. Returns whether a bypass state came with them, in bypassed.
  template <typename Take>
  bool collect(Take&& take, bool& bypassed) {
    if ((newest.load(std::memory_order_relaxed) & kFresh) == 0) return false;
    front = newest.exchange(front, std::memory_order_acq_rel) & kIndex;
    const Values& values = sets[front];
    for (size_t id = 0; id < kCount; ++id) {
      if (values.present[id]) take(static_cast<int32_t>(id), values.value[id]);
    }
    if (values.bypass == kNoBypass) return false;
    bypassed = values.bypass == kBypassOn;
    return true;
  }

 private:
  static constexpr size_t kCount = TOVEK_ENGINE_PARAM_COUNT;
  static constexpr uint32_t kIndex = 3;
  static constexpr uint32_t kFresh = 4;  // the newest set has not been taken

  static constexpr uint8_t kNoBypass = 0;
  static constexpr uint8_t kBypassOff = 1;
  static constexpr uint8_t kBypassOn = 2;

  struct Values {
    std::array<double, kCount> value{};
    std::array<bool, kCount> present{};
    uint8_t bypass = kNoBypass;
  };

  // Main-thread callers on more than one thread (which hosts should not do) take turns; the
  // audio thread never takes part.
  class WriterTurn {
   public:
    explicit WriterTurn(std::atomic_flag& flag) : held(flag) {
      while (held.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    ~WriterTurn() { held.clear(std::memory_order_release); }
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;

   private:
    std::atomic_flag& held;
  };

  void publish() {
    if (!postedAny) return;
    uint32_t seen = newest.load(std::memory_order_acquire);
    for (;;) {
      Values& out = sets[back];
      // A set not yet taken is read here, never written: the audio thread only reads it too.
      if (seen & kFresh) {
        out = sets[seen & kIndex];
      } else {
        out.present.fill(false);
        out.bypass = kNoBypass;
      }
      for (size_t id = 0; id < kCount; ++id) {
        if (!posted.present[id]) continue;
        out.value[id] = posted.value[id];
        out.present[id] = true;
      }
      if (posted.bypass != kNoBypass) out.bypass = posted.bypass;
      // Fails only when the audio thread took the newest set meanwhile; it then takes no other
      // until this one is published, so the second try succeeds.
      if (newest.compare_exchange_strong(seen, back | kFresh, std::memory_order_acq_rel, std::memory_order_acquire))
        break;
    }
    back = seen & kIndex;
    posted.present.fill(false);
    posted.bypass = kNoBypass;
    postedAny = false;
  }

  std::array<Values, 3> sets{};
  std::atomic<uint32_t> newest{0};
  // Main thread only.
  std::atomic_flag writing;
  Values posted{};
  bool postedAny = false;
  int batchDepth = 0;
  uint32_t back = 1;
  // Audio thread only.
  uint32_t front = 2;
};
