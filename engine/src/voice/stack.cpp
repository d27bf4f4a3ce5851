#include "voice/stack.hpp"

#include <algorithm>

namespace tovek {

namespace {
constexpr const char* TARGET = "tovek::voice::stack";
}

std::array<Voice, VoiceStack::VOICES> VoiceStack::new_voices() {
  std::array<Voice, VOICES> voices;
  voices.fill(Voice{});
  return voices;
}

void VoiceStack::start_voices(const VoiceParams& params, bool from_silence) {
  const double freq = note_freq(params, note);
  for (std::uint8_t i = 0; i < count; ++i) voices[i].note_on(params, from_silence, note, vel, freq);
}

void VoiceStack::hold(const VoiceParams& params, std::uint8_t new_note, std::uint8_t new_vel) {
  QDSP_INFO(TARGET, "stack holding note ", new_note);
  note = new_note;
  vel = new_vel;
  const StackState old = state;
  const bool steal = old == StackState::Releasing || (old != StackState::Free && params.mods.env_retrigger[0]);
  if (!steal) {
    QDSP_INFO(TARGET, "holding from silence or legato/not stealing");
    state = StackState::Held;
    start_voices(params, old == StackState::Free);
  } else {
    QDSP_INFO(TARGET, "fast-releasing/stealing");
    state = StackState::Stealing;
    for (std::uint8_t i = 0; i < count; ++i) voices[i].fast_release();
  }
}

void VoiceStack::release() {
  QDSP_INFO(TARGET, "stack releasing");
  if (state == StackState::Stealing) {
    QDSP_INFO(TARGET, "freeing in release");
    state = StackState::Free;
    note = NO_NOTE;
  } else {
    state = StackState::Released;
  }
}

void VoiceStack::init(std::uint8_t n, quorlin_dsp::Rng& rng) {
  QDSP_INFO(TARGET, "initing voice stack with size ", n);
  QDSP_INFO(TARGET, "freeing stack");
  state = StackState::Free;
  count = std::min(n, VOICES);
  for (Voice& voice : voices) voice.randomise(rng);
}

void VoiceStack::reset(std::uint8_t n) {
  QDSP_INFO(TARGET, "resetting voice stack with size ", n);
  QDSP_INFO(TARGET, "freeing stack");
  state = StackState::Free;
  count = std::min(n, VOICES);
  for (std::uint8_t i = 0; i < count; ++i) voices[i].reset();
}

}  // namespace tovek
