/*
 * Passes host calls to the parameter block and the sound core, logging each one. Rate changes
 * replace the clock, refresh every rate-dependent parameter, then reset the core. Setting the
 * voice count or unison also resets the core. Other settings are stored in the parameter block
 * alone.
 */
#include "synth/synth.hpp"

#include "quorlin_dsp/util/log.hpp"

namespace tovek {

namespace {
constexpr const char* TARGET = "tovek::synth";
constexpr std::uint8_t NOTES = 128;
}  // namespace

void Synth::init() {
  // Parameters take their rate-derived values before the core starts from them.
  params.update_clock(clock);
  core.init(params);
}

void Synth::set_sample_rate(double sample_rate) {
  // The new clock must exist before update_clock reads it, and the reset comes last so the core
  // sees refreshed values.
  clock = quorlin_dsp::Clock(sample_rate);
  params.update_clock(clock);
  core.reset(params);
}

void Synth::hold_note(std::uint8_t note, std::uint8_t vel) {
  QDSP_INFO(TARGET, "synth holding note ", note);
  // The note-frequency table covers MIDI notes only; a host can send any byte.
  if (note >= NOTES) return;
  core.hold_note(params, note, vel);
}

void Synth::release_note(std::uint8_t note) {
  QDSP_INFO(TARGET, "synth releasing note ", note);
  core.release_note(params, note);
}

void Synth::all_notes_off() {
  QDSP_INFO(TARGET, "synth releasing every note");
  core.all_notes_off(params);
}

void Synth::all_sound_off() {
  QDSP_INFO(TARGET, "synth silencing every note");
  core.all_sound_off();
}

ParamValue Synth::get_param(Param param) const {
  QDSP_INFO(TARGET, "getting param ", param);
  switch (param.kind()) {
    case Param::NUM_VOICES: return ParamValue::of_u8(params.voice.max_poly);
    case Param::UNISON: return ParamValue::of_u8(params.voice.unison);
    case Param::HPF_CUTOFF: return ParamValue::from_f64(params.hpf.cutoff);
    case Param::VOLUME: return ParamValue::from_f64(params.volume);
    // Any other kind names a per-voice setting, picked out by param.voice().
    default: return params.voice.get(param.voice());
  }
}

void Synth::set_param(Param param, const ParamValue& value) {
  QDSP_INFO(TARGET, "setting param ", param, " to ", value);
  switch (param.kind()) {
    case Param::NUM_VOICES:
      // Only these two settings reset the core after storing the value.
      params.voice.max_poly = value.as_u8();
      core.reset(params);
      break;
    case Param::UNISON:
      params.voice.unison = value.as_u8();
      core.reset(params);
      break;
    case Param::HPF_CUTOFF: params.hpf.set_cutoff(value.to_f64()); break;
    case Param::VOLUME: params.volume = value.to_f64(); break;
    default: params.voice.set(param.voice(), value); break;
  }
}

}  // namespace tovek
