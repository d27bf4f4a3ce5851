#pragma once
// A unison voice stack: up to eight voices that start, release and steal one note together.
#include <array>
#include <cstdint>

#include "quorlin_dsp/util/log.hpp"
#include "quorlin_dsp/util/rng.hpp"
#include "voice/voice.hpp"
#include "voice/voice_lanes.hpp"
#include "voice/voice_params.hpp"

namespace tovek {

// Equal temperament, note 69 = 440 Hz. A literal table: no exponential per note.
// clang-format off
inline constexpr std::array<double, 128> NOTE_FREQS = {
    8.17579891564371, 8.661957218027252, 9.177023997418987, 9.722718241315029,
    10.300861153527185, 10.913382232281371, 11.562325709738575, 12.249857374429665,
    12.978271799373285, 13.75, 14.56761754744031, 15.433853164253879,
    16.351597831287414, 17.323914436054505, 18.354047994837973, 19.445436482630058,
    20.60172230705437, 21.826764464562743, 23.12465141947715, 24.49971474885933,
    25.95654359874657, 27.5, 29.13523509488062, 30.867706328507758,
    32.70319566257483, 34.64782887210901, 36.70809598967595, 38.890872965260115,
    41.20344461410874, 43.653528929125486, 46.2493028389543, 48.99942949771866,
    51.91308719749314, 55.0, 58.27047018976124, 61.735412657015516,
    65.40639132514966, 69.29565774421802, 73.4161919793519, 77.78174593052023,
    82.40688922821748, 87.30705785825097, 92.4986056779086, 97.99885899543732,
    103.82617439498628, 110.0, 116.54094037952248, 123.47082531403103,
    130.8127826502993, 138.59131548843604, 146.8323839587038, 155.56349186104046,
    164.81377845643496, 174.61411571650194, 184.9972113558172, 195.99771799087463,
    207.65234878997256, 220.0, 233.08188075904496, 246.94165062806206,
    261.6255653005986, 277.1826309768721, 293.6647679174076, 311.1269837220809,
    329.6275569128699, 349.2282314330039, 369.9944227116344, 391.99543598174927,
    415.3046975799451, 440.0, 466.1637615180899, 493.8833012561241,
    523.2511306011972, 554.3652619537442, 587.3295358348151, 622.2539674441618,
    659.2551138257398, 698.4564628660078, 739.9888454232688, 783.9908719634985,
    830.6093951598903, 880.0, 932.3275230361799, 987.7666025122483,
    1046.5022612023945, 1108.7305239074883, 1174.6590716696303, 1244.5079348883237,
    1318.5102276514797, 1396.9129257320155, 1479.9776908465376, 1567.981743926997,
    1661.2187903197805, 1760.0, 1864.6550460723597, 1975.5332050244965,
    2093.004522404789, 2217.4610478149766, 2349.3181433392606, 2489.0158697766474,
    2637.0204553029594, 2793.825851464031, 2959.955381693075, 3135.963487853994,
    3322.437580639561, 3520.0, 3729.3100921447194, 3951.066410048993,
    4186.009044809578, 4434.922095629953, 4698.636286678521, 4978.031739553295,
    5274.040910605919, 5587.651702928062, 5919.91076338615, 6271.926975707988,
    6644.875161279122, 7040.0, 7458.620184289439, 7902.132820097986,
    8372.018089619156, 8869.844191259906, 9397.272573357042, 9956.06347910659,
    10548.081821211837, 11175.303405856124, 11839.8215267723, 12543.853951415975,
};
// clang-format on

// PlayingOut: a stolen note whose key went up sounds for the rest of its length, then
// releases; a new note steals it as it steals a releasing stack.
enum class StackState : std::uint8_t { Free = 0, Held = 1, Released = 2, Releasing = 3, Stealing = 4, PlayingOut = 5 };

struct VoiceStack {
  static constexpr std::uint8_t VOICES = 8;

  std::array<Voice, VOICES> voices = new_voices();
  std::uint8_t note = 0;
  std::uint8_t vel = 0;
  std::uint8_t count = 0;
  StackState state = StackState::Free;
  // A stolen note starts late, when the old voices' fade ends, and keeps the length its key was
  // held, so it sounds as the same note struck on a free stack, only later; meanwhile the fade
  // is heard to its end. note_length counts the renders the note waits with its key down. A key
  // that goes up during the fade (key_up) ends the count: once started, the note plays out that
  // many renders (PlayingOut), as many as came between its note-on and its note-off. A key still
  // down when the fade ends leaves the held note the count, the time it started late, and its
  // key-up plays the note out as long. Every new note on the stack starts the count afresh.
  std::uint16_t note_length = 0;
  bool key_up = false;

  static std::array<Voice, VOICES> new_voices();

  // Precondition: note < 128 (the pool's caller drops other notes).
  void hold(const VoiceParams& params, std::uint8_t new_note, std::uint8_t new_vel);
  void release();
  // Fades the voices out at once, as a steal does, and forgets any note waiting to start or to
  // be released late: the stack frees itself when the fade ends.
  void silence();
  // One sample: the sum of the voices. The pool renders its stacks together (voice_lanes.hpp);
  // a stack alone takes the same path.
  double render(const VoiceParams& params, quorlin_dsp::Rng& rng);
  // The same sample, reusing what the pool's other stacks computed in it.
  double render(const VoiceParams& params, quorlin_dsp::Rng& rng, PoolShare& pool);
  // The stack's part of a sample once its voices have rendered: a finished stealing stack
  // starts its waiting note, another finished stack is free, a released one now releases.
  void end_sample(const VoiceParams& params, bool finished);
  int voice_count() const { return count < VOICES ? count : VOICES; }
  // Counts above 8 are held to 8.
  void init(std::uint8_t n, quorlin_dsp::Rng& rng);
  void reset(std::uint8_t n);
  bool is_free() const { return state == StackState::Free; }

 private:
  void start_voices(const VoiceParams& params, bool from_silence);
  // One render of a PlayingOut note.
  void play_out();
};

// The note's frequency in cycles per sample, master octave applied.
inline double note_freq(const VoiceParams& params, std::uint8_t note) {
  double freq = params.tick * NOTE_FREQS[note];
  return params.octave.apply(freq);
}

}  // namespace tovek
