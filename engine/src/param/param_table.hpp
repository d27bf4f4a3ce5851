/*
 * Builds the engine's parameter table at compile time: one ParamSpec per index, each made by
 * param_spec from a display name, a help text, a ParamRange, a unit, a taper flag, the Param it
 * drives and a control id. A lambda invoked in place fills the array, so the whole table stays
 * constexpr and needs no start-up work. param_spec derives each entry's step from its unit and
 * leaves default_override and hidden at their defaults. Real and discrete entries share
 * ParamRange, whose value_from_f64 turns a host double into a typed ParamValue. Polyphony, unison,
 * high-pass cutoff and volume are addressed directly; every other entry is a per-voice setting
 * wrapped by Param::of_voice.
 */
#pragma once
// The engine's 73 parameters, addressed from outside by their index. The source is UTF-8: the
// help texts hold en dashes as literal characters.
#include <array>
#include <cstddef>
#include <cstdint>

#include "param/param_spec.hpp"
#include "tovek/engine.h"

namespace tovek {

// The count comes from TOVEK_PARAM_TABLE_SIZE in the C header, so the C interface and this table
// share one size. A brace list with more entries than this fails to compile. A shorter list still
// compiles, and its trailing entries become default ParamSpec values with an empty name and a
// Float range from 0 to 0. Adding an entry therefore means raising the macro, and raising the
// macro means adding an entry.
inline constexpr std::size_t PARAM_COUNT = TOVEK_PARAM_TABLE_SIZE;

// clang-format off
inline constexpr std::array<ParamSpec, PARAM_COUNT> PARAM_TABLE = [] {
  using quorlin_dsp::AdsrStage;
  using quorlin_dsp::WaveShape;
  // The using declarations bring AdsrStage and WaveShape into scope for the env_stage, osc_shape
  // and lfo_shape calls. An entry's position in this list is the index the host uses, and the
  // numbered comments mark those positions; control_id is a separate field passed alongside.
  // Example: entry 14 is of_bool(true) with unit Switch, so unit_step gives 0.0 and default_value
  // gives 1.0. Entry 40 is of_f64(0, 16000, 16000) with unit Hertz, so its step is 1.0 and its
  // host default is 16000. Entry 8, glide time, uses Seconds, so it steps by 0.1 across 0 to 10.
  return std::array<ParamSpec, PARAM_COUNT>{
    // 0
    param_spec("max poly",
               "POLYPHONY: maximum number of notes that can play at once (1–16).",
               ParamRange::of_u8(1, 16, 6), ParamUnit::Count, false, Param::num_voices(), 0),
    // 1
    param_spec("unison",
               "UNISON: set number of voices to play each single note (1–8).",
               ParamRange::of_u8(1, 8, 1), ParamUnit::Count, false, Param::unison(), 1),
    // 2
    param_spec("hpf cutoff",
               "HPF CUTOFF: High-pass cutoff frequency.",
               ParamRange::of_f64(0.0, 20000.0, 0.0), ParamUnit::Hertz, true, Param::hpf_cutoff(), 2),
    // 3
    param_spec("master volume",
               "MASTER VOLUME",
               ParamRange::of_f64(0.0, 1.0, 0.5), ParamUnit::Level, false, Param::volume(), 3),
    // 4
    param_spec("master pitch",
               "MASTER PITCH (+/- 12)",
               ParamRange::of_f64(-12.0, 12.0, 0.0), ParamUnit::Semitones, false, Param::of_voice(VoiceParam::pitch()), 4),
    // 5
    param_spec("master octave",
               "MASTER OCTAVE: adjust synth pitch up or down by one octave.",
               ParamRange::of_i8(-1, 1, 0), ParamUnit::Count, false, Param::of_voice(VoiceParam::octave()), 5),
    // 6
    param_spec("amp velocity sensitivity",
               "VELOCITY SENSITIVITY: controls how much note velocity affects the synth's output volume.",
               ParamRange::of_f64(0.0, 1.0, 0.5), ParamUnit::Amount, false, Param::of_voice(VoiceParam::vel()), 6),
    // 7
    param_spec("lpf cutoff velocity sensitivity",
               "LPF CUTOFF VELOCITY SENSITIVITY: controls how much velocity affects the LPF cutoff frequency.",
               ParamRange::of_f64(0.0, 1.0, 0.5), ParamUnit::Amount, false, Param::of_voice(VoiceParam::lpf_cutoff_vel()), 7),
    // 8
    param_spec("glide time",
               "PORTAMENTO TIME: controls how long it takes pitch to glide between notes (0–10s).",
               ParamRange::of_f64(0.0, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::glide_time()), 8),
    // 9
    param_spec("glide mode: from silence",
               "GLIDE RETRIGGER: when OFF, only overlapping notes will glide. When ON, all notes will glide.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::glide_from_silence()), 9),
    // 10
    param_spec("osc0 volume",
               "OSC 1 MIX VOLUME",
               ParamRange::of_f64(0.0, 1.0, 1.0), ParamUnit::Level, false, Param::of_voice(VoiceParam::osc_mix(0)), 10),
    // 11
    param_spec("osc1 volume",
               "OSC 2 MIX VOLUME",
               ParamRange::of_f64(0.0, 1.0, 1.0), ParamUnit::Level, false, Param::of_voice(VoiceParam::osc_mix(1)), 11),
    // 12
    param_spec("sub volume",
               "SUB VOLUME: volume of a square wave one octave below the base pitch.",
               ParamRange::of_f64(0.0, 1.0, 1.0), ParamUnit::Level, false, Param::of_voice(VoiceParam::osc_mix(2)), 12),
    // 13
    param_spec("noise volume",
               "WHITE NOISE VOLUME",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Level, false, Param::of_voice(VoiceParam::osc_mix(3)), 13),
    // 14
    param_spec("osc0 tri",
               "OSC 1 TRIANGLE: set Osc 1 to produce a triangle wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_shape(0, WaveShape::Tri)), 14),
    // 15
    param_spec("osc0 pulse",
               "OSC 1 PULSE: set Osc 1 to produce a pulse wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_shape(0, WaveShape::Pulse)), 15),
    // 16
    param_spec("osc0 saw",
               "OSC 1 SAW: set Osc 1 to produce a saw wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_shape(0, WaveShape::Saw)), 16),
    // 17
    param_spec("osc1 tri",
               "OSC 2 TRIANGLE: set Osc 2 to produce a triangle wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_shape(1, WaveShape::Tri)), 17),
    // 18
    param_spec("osc1 pulse",
               "OSC 2 PULSE: set Osc 2 to produce a pulse wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_shape(1, WaveShape::Pulse)), 18),
    // 19
    param_spec("osc1 saw",
               "OSC 2 SAW: set Osc 2 to produce a saw wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_shape(1, WaveShape::Saw)), 19),
    // 20
    param_spec("osc0 pitch",
               "OSC 1 PITCH OFFSET: statically modify Osc 1's pitch by +/- one octave.",
               ParamRange::of_f64(-12.0, 12.0, 0.0), ParamUnit::Semitones, false, Param::of_voice(VoiceParam::osc_pitch(0)), 20),
    // 21
    param_spec("osc1 pitch",
               "OSC 2 PITCH OFFSET: statically modify Osc 2's pitch by +/- one octave.",
               ParamRange::of_f64(-12.0, 12.0, 0.0), ParamUnit::Semitones, false, Param::of_voice(VoiceParam::osc_pitch(1)), 21),
    // 22
    param_spec("osc0 tone",
               "OSC 1 TONE: set the pulse width of Osc 1's pulse wave.",
               ParamRange::of_f64(0.0, 1.0, 0.5), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_tone(0)), 22),
    // 23
    param_spec("osc1 tone",
               "OSC 2 TONE: set the pulse width of Osc 2's pulse wave.",
               ParamRange::of_f64(0.0, 1.0, 0.5), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_tone(1)), 23),
    // 24
    param_spec("osc0 pitch env0",
               "OSC 1 PITCH MODULATION INTENSITY - ENV 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(0, 0, 0)), 24),
    // 25
    param_spec("osc0 tone env0",
               "OSC 1 TONE MODULATION INTENSITY - ENV 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(0, 1, 0)), 25),
    // 26
    param_spec("osc0 pitch env1",
               "OSC 1 PITCH MODULATION INTENSITY - ENV 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(0, 0, 1)), 26),
    // 27
    param_spec("osc0 tone env1",
               "OSC 1 TONE MODULATION INTENSITY - ENV 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(0, 1, 1)), 27),
    // 28
    param_spec("osc0 pitch lfo0",
               "OSC 1 PITCH MODULATION INTENSITY - LFO 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(0, 0, 0)), 28),
    // 29
    param_spec("osc0 tone lfo0",
               "OSC 1 TONE MODULATION INTENSITY - LFO 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(0, 1, 0)), 29),
    // 30
    param_spec("osc0 pitch lfo1",
               "OSC 1 PITCH MODULATION INTENSITY - LFO 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(0, 0, 1)), 30),
    // 31
    param_spec("osc0 tone lfo1",
               "OSC 1 TONE MODULATION INTENSITY - LFO 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(0, 1, 1)), 31),
    // 32
    param_spec("osc1 pitch env0",
               "OSC 2 PITCH MODULATION INTENSITY - ENV 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(1, 0, 0)), 32),
    // 33
    param_spec("osc1 tone env0",
               "OSC 2 TONE MODULATION INTENSITY - ENV 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(1, 1, 0)), 33),
    // 34
    param_spec("osc1 pitch env1",
               "OSC 2 PITCH MODULATION INTENSITY - ENV 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(1, 0, 1)), 34),
    // 35
    param_spec("osc1 tone env1",
               "OSC 2 TONE MODULATION INTENSITY - ENV 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_env(1, 1, 1)), 35),
    // 36
    param_spec("osc1 pitch lfo0",
               "OSC 2 PITCH MODULATION INTENSITY - LFO 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(1, 0, 0)), 36),
    // 37
    param_spec("osc1 tone lfo0",
               "OSC 2 TONE MODULATION INTENSITY - LFO 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(1, 1, 0)), 37),
    // 38
    param_spec("osc1 pitch lfo1",
               "OSC 2 PITCH MODULATION INTENSITY - LFO 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(1, 0, 1)), 38),
    // 39
    param_spec("osc1 tone lfo1",
               "OSC 2 TONE MODULATION INTENSITY - LFO 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::osc_param_lfo(1, 1, 1)), 39),
    // 40
    param_spec("lpf cutoff",
               "LPF CUTOFF FREQUENCY: Low-pass cutoff frequency.",
               ParamRange::of_f64(0.0, 16000.0, 16000.0), ParamUnit::Hertz, true, Param::of_voice(VoiceParam::lpf_cutoff()), 40),
    // 41
    param_spec("lpf res",
               "LPF RESONANCE: resonance of the low-pass filter.",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::lpf_res()), 41),
    // 42
    param_spec("lpf cutoff kbd scale",
               "LPF CUTOFF KEYBOARD SENSITIVITY: adjust how much note number affects cutoff frequency.",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::lpf_cutoff_kbd()), 42),
    // 43
    param_spec("mod",
               "LPF CUTOFF MODULATION INTENSITY - ENV 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::lpf_cutoff_env(0)), 43),
    // 44
    param_spec("mod",
               "LPF CUTOFF MODULATION INTENSITY - ENV 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::lpf_cutoff_env(1)), 44),
    // 45
    param_spec("mod",
               "LPF CUTOFF MODULATION INTENSITY - LFO 1",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::lpf_cutoff_lfo(0)), 45),
    // 46
    param_spec("mod",
               "LPF CUTOFF MODULATION INTENSITY - LFO 2",
               ParamRange::of_f64(0.0, 1.0, 0.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::lpf_cutoff_lfo(1)), 46),
    // 47
    param_spec("env0 attack",
               "ENV 1 ATTACK TIME: In addition to being a modulation source, this will also affect output volume.",
               ParamRange::of_f64(0.0, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::env_stage(0, AdsrStage::A)), 47),
    // 48
    param_spec("env0 decay",
               "ENV 1 DECAY TIME: In addition to being a modulation source, this will also affect output volume.",
               ParamRange::of_f64(0.0, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::env_stage(0, AdsrStage::D)), 48),
    // 49
    param_spec("env0 sustain",
               "ENV 1 SUSTAIN AMOUNT: In addition to being a modulation source, this will also affect output volume.",
               ParamRange::of_f64(0.0, 1.0, 1.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::env_stage(0, AdsrStage::S)), 49),
    // 50
    param_spec("env0 release",
               "ENV 1 RELEASE TIME: In addition to being a modulation source, this will also affect output volume.",
               ParamRange::of_f64(0.001, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::env_stage(0, AdsrStage::R)), 50),
    // 51
    param_spec("env1 attack",
               "ENV 2 ATTACK TIME",
               ParamRange::of_f64(0.0, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::env_stage(1, AdsrStage::A)), 51),
    // 52
    param_spec("env1 decay",
               "ENV 2 DECAY TIME",
               ParamRange::of_f64(0.0, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::env_stage(1, AdsrStage::D)), 52),
    // 53
    param_spec("env1 sustain",
               "ENV 2 SUSTAIN AMOUNT",
               ParamRange::of_f64(0.0, 1.0, 1.0), ParamUnit::Amount, false, Param::of_voice(VoiceParam::env_stage(1, AdsrStage::S)), 53),
    // 54
    param_spec("env1 release",
               "ENV 2 RELEASE TIME",
               ParamRange::of_f64(0.001, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::env_stage(1, AdsrStage::R)), 54),
    // 55
    param_spec("env0 retrigger",
               "ENV 1 RETRIGGER: when ON, Env 1 will retrigger every time a note is played. Set to OFF for legato playing.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::env_only_from_silence(0)), 55),
    // 56
    param_spec("env1 retrigger",
               "ENV 2 RETRIGGER: when ON, Env 2 will retrigger every time a note is played.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::env_only_from_silence(1)), 56),
    // 57
    param_spec("lfo0 rate",
               "LFO 1 RATE: adjust the rate of modulation (0–20s).",
               ParamRange::of_f64(0.0, 20.0, 0.0), ParamUnit::Hertz, true, Param::of_voice(VoiceParam::lfo_rate(0)), 57),
    // 58
    param_spec("lfo1 rate",
               "LFO 2 RATE: adjust the rate of modulation (0–20s).",
               ParamRange::of_f64(0.0, 20.0, 0.0), ParamUnit::Hertz, true, Param::of_voice(VoiceParam::lfo_rate(1)), 58),
    // 59
    param_spec("lfo0 tri",
               "LFO 1 TRIANGLE: set Lfo 1 to produce a triangle wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_shape(0, WaveShape::Tri)), 59),
    // 60
    param_spec("lfo0 sine",
               "LFO 1 SINE: set Lfo 1 to produce a sine wave.",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_shape(0, WaveShape::Sine)), 60),
    // 61
    param_spec("lfo1 tri",
               "LFO 2 TRIANGLE: set Lfo 2 to produce a triangle wave.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_shape(1, WaveShape::Tri)), 61),
    // 62
    param_spec("lfo1 sine",
               "LFO 2 SINE: set Lfo 2 to produce a sine wave.",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_shape(1, WaveShape::Sine)), 62),
    // 63
    param_spec("lfo0 delay",
               "LFO 1 DELAY TIME: the amount of time after a note is triggered for Lfo 1 to reach full strength.",
               ParamRange::of_f64(0.0, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::lfo_delay(0)), 63),
    // 64
    param_spec("lfo1 delay",
               "LFO 2 DELAY TIME: the amount of time after a note is triggered for Lfo 2 to reach full strength.",
               ParamRange::of_f64(0.0, 10.0, 0.0), ParamUnit::Seconds, true, Param::of_voice(VoiceParam::lfo_delay(1)), 64),
    // 65
    param_spec("lfo0 free",
               "LFO 1 FREE: when ON, Lfo 1 will run constantly and never retrigger.",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_free(0)), 65),
    // 66
    param_spec("lfo1 free",
               "LFO 2 FREE: when ON, Lfo 2 will run constantly and never retrigger.",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_free(1)), 66),
    // 67
    param_spec("lfo0 retrigger",
               "LFO 1 RETRIGGER: when ON, Lfo 1 will retrigger every time a note is played.",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_only_from_silence(0)), 67),
    // 68
    param_spec("lfo1 retrigger",
               "LFO 2 RETRIGGER: when ON, Lfo 2 will retrigger every time a note is played.",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lfo_only_from_silence(1)), 68),
    // 69
    param_spec("osc0 octave",
               "OSC 1 OCTAVE: shift Osc 1's pitch up or down by one octave.",
               ParamRange::of_i8(-1, 1, 0), ParamUnit::Count, false, Param::of_voice(VoiceParam::osc_octave(0)), 69),
    // 70
    param_spec("osc1 pitch link",
               "OSC 2 PITCH LINK: when ON, Osc 2 follows the pitch modulation of Osc 1 exactly and Osc 2's pitch settings have no effect.",
               ParamRange::of_bool(true), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_link(1)), 70),
    // 71
    param_spec("osc sync",
               "OSC 2 SYNC: sync Osc 2's phase to Osc 1. Use this while modulating Osc 2's pitch for shifting harmonics.",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::osc_sync()), 71),
    // 72
    param_spec("lpf env invert",
               "todo: we'll add this in an update",
               ParamRange::of_bool(false), ParamUnit::Switch, false, Param::of_voice(VoiceParam::lpf_env_invert()), 73),
  };
}();
// clang-format on

}  // namespace tovek
