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
  // A stack whose key went up during its steal, or that plays out a stolen note after its key
  // went up, is in its release as far as the key goes: the newer note steals it, as it would
  // once the release begins, so a strike that follows a key-up is not merged legato into the
  // note before it.
  const bool steal = old == StackState::Releasing || old == StackState::PlayingOut ||
                     (old == StackState::Stealing && key_up) ||
                     (old != StackState::Free && params.mods.env_retrigger[0]);
  note_length = 0;
  key_up = false;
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

double VoiceStack::render(const VoiceParams& params, quorlin_dsp::Rng& rng) {
  PoolShare pool;
  return render(params, rng, pool);
}

double VoiceStack::render(const VoiceParams& params, quorlin_dsp::Rng& rng, PoolShare& pool) {
  double sum = 0.0;
  render_stacks(
      this, 1, params, rng, pool, [](void* out, int, double s) { *static_cast<double*>(out) = s; }, &sum);
  return sum;
}

void VoiceStack::end_sample(const VoiceParams& params, bool finished) {
  if (finished) {
    if (state == StackState::Stealing) {
      state = key_up ? StackState::PlayingOut : StackState::Held;
      start_voices(params, false);
      if (key_up) {
        key_up = false;
        play_out();
      } else {
        note_length += 1;  // it waited through this render too
      }
    } else {
      QDSP_INFO(TARGET, "freeing stack");
      state = StackState::Free;
    }
  } else if (state == StackState::Released) {
    QDSP_INFO(TARGET, "disabling legato/setting state to release");
    state = StackState::Releasing;
  } else if (state >= StackState::Stealing) {
    if (state == StackState::PlayingOut) {
      play_out();
    } else if (!key_up) {
      note_length += 1;  // at most one fade long: 441 renders
    }
  }
}

void VoiceStack::play_out() {
  if (note_length > 0) {
    note_length -= 1;
    return;
  }
  QDSP_INFO(TARGET, "releasing the stolen note after its length");
  state = StackState::Released;
}

void VoiceStack::release() {
  QDSP_INFO(TARGET, "stack releasing");
  if (state == StackState::Stealing) {
    QDSP_INFO(TARGET, "releasing when the steal completes");
    key_up = true;
  } else if (state == StackState::Held && note_length > 0) {
    // It started note_length renders late, so its key-up comes as late; play_out releases on
    // the render after its count runs out.
    QDSP_INFO(TARGET, "releasing the stolen note as late as it started");
    state = StackState::PlayingOut;
    note_length -= 1;
  } else {
    state = StackState::Released;
  }
}

void VoiceStack::silence() {
  if (state == StackState::Free) return;
  QDSP_INFO(TARGET, "silencing stack");
  // Releasing frees the stack once its voices finish; a Stealing state would start its note.
  state = StackState::Releasing;
  note_length = 0;
  key_up = false;
  for (std::uint8_t i = 0; i < count; ++i) voices[i].fast_release();
}

void VoiceStack::init(std::uint8_t n, quorlin_dsp::Rng& rng) {
  QDSP_INFO(TARGET, "initing voice stack with size ", n);
  QDSP_INFO(TARGET, "freeing stack");
  state = StackState::Free;
  note_length = 0;
  key_up = false;
  count = std::min(n, VOICES);
  for (Voice& voice : voices) voice.randomise(rng);
}

void VoiceStack::reset(std::uint8_t n) {
  QDSP_INFO(TARGET, "resetting voice stack with size ", n);
  QDSP_INFO(TARGET, "freeing stack");
  state = StackState::Free;
  note_length = 0;
  key_up = false;
  count = std::min(n, VOICES);
  for (std::uint8_t i = 0; i < count; ++i) voices[i].reset();
}

}  // namespace tovek
