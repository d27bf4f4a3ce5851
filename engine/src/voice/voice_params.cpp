/*
 * Maps each VoiceParam identifier onto one field of the voice settings, in both directions. set
 * writes a ParamValue into the field picked by the kind and its indexes i0, i1 and i2, and get
 * reads that same field back. Reals pass through to_f64 and from_f64, octaves through i8, and
 * switches through bool. Array indexes go through checked, which stops on an index at or past the
 * array length. A kind that no case covers stops with its number. update_clock hands a new clock
 * to the records whose values depend on it.
 */
#include "voice/voice_params.hpp"

#include <cstddef>

#include "quorlin_dsp/modulate/adsr_stage.hpp"
#include "quorlin_dsp/util/fatal.hpp"
#include "quorlin_dsp/util/text.hpp"
#include "quorlin_dsp/wave/wave_shape.hpp"

namespace tovek {

namespace {

using quorlin_dsp::AdsrStage;
using Kind = VoiceParamKind;

// Returns the index unchanged when it is below len; otherwise reports length and index to the
// fatal handler, length first. With len 2, index 1 passes and index 2 stops.
std::size_t checked(std::uint8_t index, std::size_t len) {
  if (index >= len) quorlin_dsp::fatal_index_out_of_bounds(len, index);
  return index;
}

// Shape numbers name bits of a waveform set; only 0..3 are waveforms.
std::uint8_t shape_bit(std::uint8_t w) { return quorlin_dsp::to_u8(quorlin_dsp::wave_shape_from_u8(w)); }

// The stage number must be 0..3 before the cast, so only those four values ever become an
// AdsrStage; 4 stops.
AdsrStage stage_of(std::uint8_t s) { return static_cast<AdsrStage>(checked(s, 4)); }

// Short wrappers that keep the get cases on one line each.
ParamValue real(double x) { return ParamValue::from_f64(x); }
ParamValue on(bool b) { return ParamValue::of_bool(b); }

}  // namespace

// Every case returns, so control reaches the fatal call below only for a kind value that matches
// none of them.
void VoiceParams::set(VoiceParam id, const ParamValue& value) {
  const std::uint8_t i0 = id.i0;
  const std::uint8_t i1 = id.i1;
  const std::uint8_t i2 = id.i2;
  switch (id.kind) {
    case Kind::Pitch: pitch = value.to_f64(); return;
    // The i8 read here and the i8 written by get make the octave round-trip exactly.
    case Kind::Octave: octave = OctaveSpec::from_i8(value.as_i8()); return;
    case Kind::Vel: vel_amt = value.to_f64(); return;
    case Kind::GlideTime: glide.set_time(value.to_f64()); return;
    case Kind::GlideFromSilence: glide.set_glide_from_silence(value.as_bool()); return;
    // i0 picks one of the four mix slots listed on the field.
    case Kind::OscMix: mix[checked(i0, 4)] = value.to_f64(); return;
    case Kind::OscShape: {
      // The shape number is resolved before the oscillator index is checked.
      const std::uint8_t bit = shape_bit(i1);
      osc[checked(i0, 2)].shapes.set(bit, value.as_bool());
      return;
    }
    case Kind::OscPitch: osc[checked(i0, 2)].pitch = value.to_f64(); return;
    case Kind::OscTone: osc[checked(i0, 2)].tone = value.to_f64(); return;
    case Kind::OscParamEnv: {
      OscSpec& o = osc[checked(i0, 2)];
      // i0 picks the oscillator, then i1 and i2 each pick 0 or 1 in the 2-by-2 amount table, and
      // all three are checked.
      o.env_amt.amounts[checked(i1, 2)][checked(i2, 2)] = value.to_f64();
      return;
    }
    case Kind::OscParamLfo: {
      OscSpec& o = osc[checked(i0, 2)];
      o.lfo_amt.amounts[checked(i1, 2)][checked(i2, 2)] = value.to_f64();
      return;
    }
    case Kind::OscOctave: {
      OscSpec& o = osc[checked(i0, 2)];
      o.octave = OctaveSpec::from_i8(value.as_i8());
      return;
    }
    case Kind::OscLink: {
      OscSpec& o = osc[checked(i0, 2)];
      o.link = value.as_bool();
      return;
    }
    case Kind::OscSync: sync = value.as_bool(); return;
    case Kind::LpfCutoff: lpf.svf.set_cutoff(value.to_f64()); return;
    case Kind::LpfRes: lpf.svf.set_q(value.to_f64()); return;
    case Kind::LpfCutoffVel: lpf.vel_amt = value.to_f64(); return;
    case Kind::LpfCutoffKbd: lpf.kbd_amt = value.to_f64(); return;
    // These two pass i0 unchanged to the amount records, which handle the index themselves.
    case Kind::LpfCutoffEnv: lpf.env_amt.set_amount(i0, value.to_f64()); return;
    case Kind::LpfCutoffLfo: lpf.lfo_amt.set_amount(i0, value.to_f64()); return;
    case Kind::LpfEnvInvert: lpf.env_invert = value.as_bool(); return;
    case Kind::EnvStage: {
      const AdsrStage stage = stage_of(i1);
      // The stage number is checked by stage_of, and the envelope number is left to env_at.
      mods.env_at(i0).set(stage, value.to_f64());
      return;
    }
    case Kind::EnvOnlyFromSilence: {
      const std::size_t e = checked(i0, 2);
      // Envelope 0's flag is the one legato() reads.
      mods.set_env_retrigger(e, value.as_bool());
      return;
    }
    case Kind::LfoRate: mods.lfo_at(i0).set_rate(value.to_f64()); return;
    case Kind::LfoShape: {
      const std::uint8_t bit = shape_bit(i1);
      mods.lfo_at(i0).shapes.set(bit, value.as_bool());
      return;
    }
    case Kind::LfoDelay: mods.lfo_at(i0).fade.set_time(value.to_f64()); return;
    case Kind::LfoFree: {
      LfoSpec& l = mods.lfo_at(i0);
      l.free = value.as_bool();
      return;
    }
    case Kind::LfoOnlyFromSilence: {
      LfoSpec& l = mods.lfo_at(i0);
      l.retrigger = value.as_bool();
      return;
    }
  }
  // The kind is printed as its integer, since an unmatched value has no name.
  quorlin_dsp::fatal_not_implemented(quorlin_dsp::text::concat("VoiceParam kind ", static_cast<int>(id.kind)));
}

// Mirrors set case by case with the same index checks, so reading an out-of-range slot stops just
// as writing it does.
ParamValue VoiceParams::get(VoiceParam id) const {
  const std::uint8_t i0 = id.i0;
  const std::uint8_t i1 = id.i1;
  const std::uint8_t i2 = id.i2;
  switch (id.kind) {
    case Kind::Pitch: return real(pitch);
    case Kind::Octave: return ParamValue::of_i8(octave.to_i8());
    case Kind::Vel: return real(vel_amt);
    case Kind::GlideTime: return real(glide.time);
    case Kind::GlideFromSilence: return on(glide.glide_from_silence);
    case Kind::OscMix: return real(mix[checked(i0, 4)]);
    case Kind::OscShape: {
      const std::uint8_t bit = shape_bit(i1);
      // The shape set is queried by WaveShape, while set passes the raw bit number.
      return on(osc[checked(i0, 2)].shapes.contains(static_cast<quorlin_dsp::WaveShape>(bit)));
    }
    case Kind::OscPitch: return real(osc[checked(i0, 2)].pitch);
    case Kind::OscTone: return real(osc[checked(i0, 2)].tone);
    case Kind::OscParamEnv: {
      const OscSpec& o = osc[checked(i0, 2)];
      return real(o.env_amt.amounts[checked(i1, 2)][checked(i2, 2)]);
    }
    case Kind::OscParamLfo: {
      const OscSpec& o = osc[checked(i0, 2)];
      return real(o.lfo_amt.amounts[checked(i1, 2)][checked(i2, 2)]);
    }
    case Kind::OscOctave: return ParamValue::of_i8(osc[checked(i0, 2)].octave.to_i8());
    case Kind::OscLink: return on(osc[checked(i0, 2)].link);
    case Kind::OscSync: return on(sync);
    case Kind::LpfCutoff: return real(lpf.svf.cutoff);
    case Kind::LpfRes: return real(lpf.svf.q);
    case Kind::LpfCutoffVel: return real(lpf.vel_amt);
    case Kind::LpfCutoffKbd: return real(lpf.kbd_amt);
    case Kind::LpfCutoffEnv: return real(lpf.env_amt.amount(i0));
    case Kind::LpfCutoffLfo: return real(lpf.lfo_amt.amount(i0));
    case Kind::LpfEnvInvert: return on(lpf.env_invert);
    case Kind::EnvStage: {
      const AdsrStage stage = stage_of(i1);
      return real(mods.env_at(i0).get(stage));
    }
    case Kind::EnvOnlyFromSilence: return on(mods.env_retrigger_at(i0));
    case Kind::LfoRate: return real(mods.lfo_at(i0).rate);
    case Kind::LfoShape: {
      const std::uint8_t bit = shape_bit(i1);
      return on(mods.lfo_at(i0).shapes.contains(static_cast<quorlin_dsp::WaveShape>(bit)));
    }
    // The delay is read back through the fade record's time, the same record LfoDelay writes.
    case Kind::LfoDelay: return real(mods.lfo_at(i0).fade.time());
    case Kind::LfoFree: return on(mods.lfo_at(i0).free);
    case Kind::LfoOnlyFromSilence: return on(mods.lfo_at(i0).retrigger);
  }
  quorlin_dsp::fatal_not_implemented(quorlin_dsp::text::concat("VoiceParam kind ", static_cast<int>(id.kind)));
}

// The tick is kept here, and the clock is passed to the glide, modulator and filter records so
// each can re-derive its clock-dependent values.
void VoiceParams::update_clock(const quorlin_dsp::Clock& clock) {
  tick = clock.tick;
  glide.update_clock(clock);
  mods.update_clock(clock);
  lpf.update_clock(clock);
}

}  // namespace tovek
