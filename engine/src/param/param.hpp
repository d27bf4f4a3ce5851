/*
 * Declares the parameter identifiers and the tagged value that carries a setting. VoiceParam names
 * a per-voice setting with up to three index bytes and converts to and from the packed word. Param
 * wraps that word and adds the four engine-wide kinds. ParamValue holds one of four payload types
 * under a kind tag. The named constructors put each index in its byte, and the checked accessors
 * stop fatally on a wrong kind.
 */
#pragma once
// Parameter identifiers and values.
//
// Param is one packed 32-bit word: byte 0 the kind, bytes 1..3 the kind's indexes in declared
// order (undeclared index bytes are 0). Kinds 0..27 are per-voice settings (the word is the
// packed VoiceParam), 28..31 the engine-wide ones.
#include <cstdint>
#include <string>

#include "quorlin_dsp/modulate/adsr_stage.hpp"
#include "quorlin_dsp/wave/wave_shape.hpp"

namespace tovek {

// The enumerator values become byte 0 of the packed word, so inserting or reordering entries
// changes every word after that point and must be mirrored in the KINDS table in param.cpp.
enum class VoiceParamKind : std::uint8_t {
  Pitch = 0,
  Octave,
  Vel,
  GlideTime,
  GlideFromSilence,
  OscMix,
  OscShape,
  OscPitch,
  OscTone,
  OscParamEnv,
  OscParamLfo,
  OscOctave,
  OscLink,
  OscSync,
  LpfCutoff,
  LpfRes,
  LpfCutoffVel,
  LpfCutoffKbd,
  LpfCutoffEnv,
  LpfCutoffLfo,
  LpfEnvInvert,
  EnvStage,
  EnvOnlyFromSilence,
  LfoRate,
  LfoShape,
  LfoDelay,
  LfoFree,
  LfoOnlyFromSilence,
};

// Must equal the number of enumerators; the engine-wide kinds start right at this value
// (NUM_VOICES is 28).
inline constexpr std::uint8_t VOICE_PARAM_KINDS = 28;

const char* name(VoiceParamKind kind);

// i0 to i2 fill bytes 1 to 3; unused indexes stay 0, so equal settings pack to equal words.
struct VoiceParam {
  VoiceParamKind kind = VoiceParamKind::Pitch;
  std::uint8_t i0 = 0;
  std::uint8_t i1 = 0;
  std::uint8_t i2 = 0;

  constexpr bool operator==(const VoiceParam&) const = default;

  // For example, osc_param_env(1, 1, 0) has kind 9 and packs to 9 | 1<<8 | 1<<16 = 0x00010109.
  constexpr std::uint32_t packed() const {
    return static_cast<std::uint32_t>(kind) | (std::uint32_t{i0} << 8) | (std::uint32_t{i1} << 16) |
           (std::uint32_t{i2} << 24);
  }
  // Precondition: byte 0 of the word is below 28.
  static constexpr VoiceParam from_packed(std::uint32_t word) {
    // Byte 0 is not checked here; Param::voice checks it before calling.
    return VoiceParam{static_cast<VoiceParamKind>(word & 0xFFu), static_cast<std::uint8_t>(word >> 8),
                      static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
  }

  static constexpr VoiceParam pitch() { return {VoiceParamKind::Pitch}; }
  static constexpr VoiceParam octave() { return {VoiceParamKind::Octave}; }
  static constexpr VoiceParam vel() { return {VoiceParamKind::Vel}; }
  static constexpr VoiceParam glide_time() { return {VoiceParamKind::GlideTime}; }
  static constexpr VoiceParam glide_from_silence() { return {VoiceParamKind::GlideFromSilence}; }
  // slot: 0 oscillator 0, 1 oscillator 1, 2 sub-oscillator, 3 noise
  static constexpr VoiceParam osc_mix(std::uint8_t slot) { return {VoiceParamKind::OscMix, slot}; }
  // The shape's enumerator number goes into i1: osc_shape(0, Saw) with Saw as 2 packs to 6 | 2<<16
  // = 0x00020006.
  static constexpr VoiceParam osc_shape(std::uint8_t osc, quorlin_dsp::WaveShape shape) {
    return {VoiceParamKind::OscShape, osc, static_cast<std::uint8_t>(shape)};
  }
  static constexpr VoiceParam osc_pitch(std::uint8_t osc) { return {VoiceParamKind::OscPitch, osc}; }
  static constexpr VoiceParam osc_tone(std::uint8_t osc) { return {VoiceParamKind::OscTone, osc}; }
  // target: 0 pitch, 1 tone
  static constexpr VoiceParam osc_param_env(std::uint8_t osc, std::uint8_t target, std::uint8_t env) {
    return {VoiceParamKind::OscParamEnv, osc, target, env};
  }
  static constexpr VoiceParam osc_param_lfo(std::uint8_t osc, std::uint8_t target, std::uint8_t lfo) {
    return {VoiceParamKind::OscParamLfo, osc, target, lfo};
  }
  static constexpr VoiceParam osc_octave(std::uint8_t osc) { return {VoiceParamKind::OscOctave, osc}; }
  static constexpr VoiceParam osc_link(std::uint8_t osc) { return {VoiceParamKind::OscLink, osc}; }
  static constexpr VoiceParam osc_sync() { return {VoiceParamKind::OscSync}; }
  static constexpr VoiceParam lpf_cutoff() { return {VoiceParamKind::LpfCutoff}; }
  static constexpr VoiceParam lpf_res() { return {VoiceParamKind::LpfRes}; }
  static constexpr VoiceParam lpf_cutoff_vel() { return {VoiceParamKind::LpfCutoffVel}; }
  static constexpr VoiceParam lpf_cutoff_kbd() { return {VoiceParamKind::LpfCutoffKbd}; }
  static constexpr VoiceParam lpf_cutoff_env(std::uint8_t env) { return {VoiceParamKind::LpfCutoffEnv, env}; }
  static constexpr VoiceParam lpf_cutoff_lfo(std::uint8_t lfo) { return {VoiceParamKind::LpfCutoffLfo, lfo}; }
  static constexpr VoiceParam lpf_env_invert() { return {VoiceParamKind::LpfEnvInvert}; }
  // The stage's enumerator number goes into i1, after the envelope number in i0.
  static constexpr VoiceParam env_stage(std::uint8_t env, quorlin_dsp::AdsrStage stage) {
    return {VoiceParamKind::EnvStage, env, static_cast<std::uint8_t>(stage)};
  }
  static constexpr VoiceParam env_only_from_silence(std::uint8_t env) {
    return {VoiceParamKind::EnvOnlyFromSilence, env};
  }
  static constexpr VoiceParam lfo_rate(std::uint8_t lfo) { return {VoiceParamKind::LfoRate, lfo}; }
  static constexpr VoiceParam lfo_shape(std::uint8_t lfo, quorlin_dsp::WaveShape shape) {
    return {VoiceParamKind::LfoShape, lfo, static_cast<std::uint8_t>(shape)};
  }
  static constexpr VoiceParam lfo_delay(std::uint8_t lfo) { return {VoiceParamKind::LfoDelay, lfo}; }
  static constexpr VoiceParam lfo_free(std::uint8_t lfo) { return {VoiceParamKind::LfoFree, lfo}; }
  static constexpr VoiceParam lfo_only_from_silence(std::uint8_t lfo) {
    return {VoiceParamKind::LfoOnlyFromSilence, lfo};
  }
};

// Stops with "not implemented: Param kind <n> is not a voice param" (a caller's error).
[[noreturn]] void fatal_not_voice(std::uint8_t kind);
// Stops with "not implemented: Param kind <n> > 31".
[[noreturn]] void fatal_param_kind(std::uint8_t kind);

// Brace construction stores any word unchecked; only from_packed validates the kind byte.
struct Param {
  std::uint32_t packed = 0;

  // The engine-wide kinds follow directly after the 28 voice kinds, filling 28 to 31.
  static constexpr std::uint8_t NUM_VOICES = 28;
  static constexpr std::uint8_t UNISON = 29;
  static constexpr std::uint8_t HPF_CUTOFF = 30;
  static constexpr std::uint8_t VOLUME = 31;

  constexpr bool operator==(const Param&) const = default;

  // These leave bytes 1 to 3 at 0.
  static constexpr Param num_voices() { return {NUM_VOICES}; }
  static constexpr Param unison() { return {UNISON}; }
  static constexpr Param hpf_cutoff() { return {HPF_CUTOFF}; }
  static constexpr Param volume() { return {VOLUME}; }
  // Copies the packed voice word unchanged, so is_voice holds for any VoiceParam whose kind is one
  // of the enumerators.
  static constexpr Param of_voice(VoiceParam v) { return {v.packed()}; }
  // Only byte 0 is checked: word 0x20 (kind 32) stops, while 0x0105 passes with its index byte.
  static constexpr Param from_packed(std::uint32_t word) {
    if ((word & 0xFFu) > VOLUME) fatal_param_kind(static_cast<std::uint8_t>(word & 0xFFu));
    return {word};
  }

  constexpr std::uint8_t kind() const { return static_cast<std::uint8_t>(packed & 0xFFu); }
  // For example, a word whose byte 0 is 0x1F (31) is Volume, which is engine-wide.
  constexpr bool is_voice() const { return kind() < VOICE_PARAM_KINDS; }
  // Stops on the four engine-wide kinds, which carry no voice index bytes.
  constexpr VoiceParam voice() const {
    if (!is_voice()) fatal_not_voice(kind());
    return VoiceParam::from_packed(packed);
  }
};

// Only the field matching kind is meaningful; the factories fill fields by position, so the order
// kind, f, u8, i8, b must stay.
struct ParamValue {
  enum class Kind : std::uint8_t { Float, U8, I8, Bool, NotImplemented };
  Kind kind = Kind::NotImplemented;
  double f = 0.0;
  std::uint8_t u8 = 0;
  std::int8_t i8 = 0;
  bool b = false;

  static constexpr ParamValue from_f64(double x) { return {Kind::Float, x}; }
  static constexpr ParamValue of_u8(std::uint8_t n) { return {Kind::U8, 0.0, n}; }
  static constexpr ParamValue of_i8(std::int8_t n) { return {Kind::I8, 0.0, 0, n}; }
  static constexpr ParamValue of_bool(bool on) { return {Kind::Bool, 0.0, 0, 0, on}; }
  static constexpr ParamValue not_implemented() { return {}; }

  // Bool widens to 1.0 or 0.0, and NotImplemented also gives 0.0, so a 0.0 result cannot tell
  // those apart.
  constexpr double to_f64() const {
    switch (kind) {
      case Kind::Float: return f;
      case Kind::U8: return static_cast<double>(u8);
      case Kind::I8: return static_cast<double>(i8);
      case Kind::Bool: return b ? 1.0 : 0.0;
      case Kind::NotImplemented: break;
    }
    return 0.0;
  }
  // Each stops with "not implemented: ParamValue <text> into u8|i8|bool" on another kind.
  std::uint8_t as_u8() const;
  std::int8_t as_i8() const;
  bool as_bool() const;
};

// OscParamEnv(1, 1, 0), OscShape(0, Saw), EnvStage(1, R), LpfCutoff
std::string text_form(const VoiceParam& p);
// NumVoices .. Volume, or Voice(<voice param>)
std::string text_form(const Param& p);
// The bare payload: 0.5, 255, -1, true, NotImplemented
std::string text_form(const ParamValue& v);

}  // namespace tovek
