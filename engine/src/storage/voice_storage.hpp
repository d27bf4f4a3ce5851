#pragma once
// The voice pool: sixteen stacks in three contiguous ranges, held [0, held), releasing
// [held, len) and free [len, 16), rearranged by swapping whole stacks so that render runs over
// two index ranges without any list of indexes. Notes that find no stack wait.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "quorlin_dsp/util/log.hpp"
#include "quorlin_dsp/util/rng.hpp"
#include "util/stack.hpp"
#include "voice/stack.hpp"
#include "voice/voice_params.hpp"

namespace tovek {

struct NoteOn {
  std::uint8_t note = 0;
  std::uint8_t vel = 0;
  bool operator==(const NoteOn&) const = default;
};

std::string text_form(const NoteOn& n);

struct VoiceStorage {
  static constexpr std::uint8_t STACKS = 16;
  static constexpr std::size_t WAITING = 127;

  std::array<VoiceStack, STACKS> stacks = new_stacks();
  double gain = 0.0;
  std::uint8_t held = 0;
  std::uint8_t len = 0;
  std::uint8_t max_poly = 0;
  Stack<NoteOn, WAITING> waiting;
  // Scratch of the batched render, rebuilt every sample.
  PoolShare share;

  static std::array<VoiceStack, STACKS> new_stacks();

  void init(const VoiceParams& params, quorlin_dsp::Rng& rng);
  void reset(const VoiceParams& params);
  void hold(const VoiceParams& params, std::uint8_t note, std::uint8_t vel);
  void release(const VoiceParams& params, std::uint8_t note);
  // Every key goes up: waiting notes are dropped, then each held stack gets its note-off.
  void release_all(const VoiceParams& params);
  // Every note ends at once through the stacks' short fade; nothing waits to start after it.
  void silence_all();
  double render(const VoiceParams& params, quorlin_dsp::Rng& rng) {
    // Nothing sounds: skip setting up the shared steps. gain * 0.0 is the product the render
    // would return for no stacks; gain is 1 / unison, so it is +0.0.
    if (len == 0) return gain * 0.0;
    return render_stacks(params, rng);
  }
  // The end and the start of the stack array.
  std::pair<VoiceStack*, VoiceStack*> stack_parts();

 private:
  double render_stacks(const VoiceParams& params, quorlin_dsp::Rng& rng);
  void set_limits(const VoiceParams& params);
  void swap_stacks(std::size_t a, std::size_t b);
  std::uint8_t unison_count(const VoiceParams& params) const;
};

}  // namespace tovek
