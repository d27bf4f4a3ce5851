#pragma once
// The voice's main oscillators and its sub-oscillator: band-limited waveform mixes whose
// pitch and pulse width follow the envelopes and LFOs.
#include <cmath>

#include "quorlin_dsp/modulate/spec.hpp"
#include "quorlin_dsp/pitch/pitch_cache.hpp"
#include "quorlin_dsp/util/rng.hpp"
#include "quorlin_dsp/wave/phasor.hpp"
#include "quorlin_dsp/wave/wave_set.hpp"
#include "quorlin_dsp/wave/wave_shape.hpp"
#include "voice/mod_values.hpp"
#include "voice/octave_spec.hpp"

namespace tovek {

// [target][source]: target 0 pitch, 1 tone; source 0 and 1 the two envelopes or LFOs.
using OscEnvAmounts = quorlin_dsp::ModSpec<quorlin_dsp::EnvAccumulator, 2>;
using OscLfoAmounts = quorlin_dsp::ModSpec<quorlin_dsp::LfoAccumulator, 2>;

struct OscSpec {
  double tone = 0.5;  // pulse-width base, 0..1
  quorlin_dsp::WaveSet shapes;
  OscEnvAmounts env_amt;
  OscLfoAmounts lfo_amt;
  double pitch = 0.0;  // semitones
  OctaveSpec octave;
  bool link = false;  // take the given pitch as it is, without own offsets
};

// Per-cycle gain: a fade-in over the first millionth of a cycle, then a droop from just
// under 0.99 to 0.985. The folded constants are 1 - 2e-6 and 0.99 - 0.985 as doubles.
inline double cycle_gain(double ph) {
  if (ph < 1e-6) return ph / 1e-6;
  return (ph / -0.9999979999999999 + 1.0) * 0.0050000000000000044 + 0.985;
}

// The deviations can push a very low pitch below 0 Hz: the increment turns negative and the
// phase runs backwards through (-1, 0]. The waveforms and the gain read such a phase one cycle
// up, and the band-limiting takes the increment's size, since a jump is crossed alike in
// either direction. A non-negative phase and increment pass unchanged.
inline double cycle_position(double ph) { return ph < 0.0 ? ph + 1.0 : ph; }
inline double step_size(double dt) { return std::fabs(dt); }

// What an oscillator derives from its settings and one sample's modulation values alone, so
// the same for every voice whose sources agree.
struct OscMod {
  double f = 1.0;          // tone envelope factor
  double lfo_pitch = 0.0;  // semitones
  double lfo_tone = 0.0;
  double env_pitch = 0.0;  // semitones, measured from the sustain levels
  double ratio = 1.0;      // octave factor
  double width_den = 1.0;  // 1 + the tone amounts

  static OscMod from(const OscSpec& spec, const ModValues& m) {
    using quorlin_dsp::EnvAccumulator;
    using quorlin_dsp::LfoAccumulator;
    const auto& a = spec.env_amt.amounts;
    const auto& l = spec.lfo_amt.amounts;
    OscMod o;
    double f = EnvAccumulator::init();
    f = EnvAccumulator::accumulate(f, m.env[0], a[1][0]);
    o.f = EnvAccumulator::accumulate(f, m.env[1], a[1][1]);
    double lfo_pitch = LfoAccumulator::init();
    lfo_pitch = LfoAccumulator::accumulate(lfo_pitch, m.lfo[0], l[0][0]);
    o.lfo_pitch = LfoAccumulator::accumulate(lfo_pitch, m.lfo[1], l[0][1]);
    double lfo_tone = LfoAccumulator::init();
    lfo_tone = LfoAccumulator::accumulate(lfo_tone, m.lfo[0], l[1][0]);
    o.lfo_tone = LfoAccumulator::accumulate(lfo_tone, m.lfo[1], l[1][1]);
    // Measured from the sustain levels, so a held note sits at its set pitch. The + 0.0 is the
    // additive fold's start: it turns a product of -0.0 into +0.0, which the sum then keeps.
    double e = m.env[1] * a[0][1] + (m.env[0] * a[0][0] + 0.0);
    e = e - a[0][0] * m.sustain[0];
    o.env_pitch = e - a[0][1] * m.sustain[1];
    o.ratio = spec.octave.ratio();
    o.width_den = (((a[1][0] + a[1][1]) + l[1][0]) + l[1][1]) + 1.0;
    return o;
  }
};

struct Osc {
  quorlin_dsp::PitchCache pitch;
  quorlin_dsp::Phasor phase;
  double pitch_dev = 0.0;    // cycles per sample
  double width_dev = 0.0;    // never below 0.01
  double start_phase = 0.0;  // where reset and hard sync restart the cycle

  double tick(const OscSpec& spec, const ModValues& m, double base_pitch) {
    return tick(spec, OscMod::from(spec, m), base_pitch, [](double x) { return std::exp2(x); });
  }

  // With the modulation already derived, and exp2 supplied by the caller: both may be shared
  // between voices.
  template <typename Exp2>
  double tick(const OscSpec& spec, const OscMod& mod, double base_pitch, Exp2&& exp2) {
    return tick_shapes(spec, spec.shapes, mod, base_pitch, exp2);
  }

  // With the waveform set given separately: a constant set lets the compiler drop its tests.
  template <typename Shapes, typename Exp2>
  double tick_shapes(const OscSpec& spec, Shapes shapes, const OscMod& mod, double base_pitch, Exp2&& exp2) {
    const double p_in = base_pitch + pitch_dev;
    const double q = spec.link ? p_in : pitch.get(p_in, 0.0, spec.pitch, mod.env_pitch, mod.lfo_pitch, exp2);
    const double dt = q * mod.ratio;
    const double w = pulse_width(spec.tone, mod);
    const double ph = cycle_position(phase.tick(dt));
    return shapes.blep(ph, step_size(dt), w) * cycle_gain(ph);
  }

  // From the tone setting, its folded envelope factor f and its LFO sum, scaled down by the
  // sum of the tone amounts; 0.05 keeps a zero tone from silencing the pulse.
  double pulse_width(double tone, const OscMod& mod) const {
    const double t1 = tone + width_dev;
    const double t2 = mod.f * t1;
    const double t3 = (mod.lfo_tone + 1.0) * t2;
    const double t4 = t3 * 0.9;
    // x / 1.0 is x bit for bit: without tone modulation the division is skipped.
    const double t5 = mod.width_den == 1.0 ? t4 : t4 / mod.width_den;
    return t5 + 0.05;
  }
  double pulse_width(const OscSpec& spec, double f, double lfo_tone) const {
    OscMod mod = OscMod::from(spec, ModValues{});
    mod.f = f;
    mod.lfo_tone = lfo_tone;
    return pulse_width(spec.tone, mod);
  }

  void randomise(quorlin_dsp::Rng& rng) {
    pitch_dev = rng.next_f64() * 1e-5 - 5e-6;
    const double w = rng.next_f64() * 0.05 - 0.025;
    width_dev = w > 0.01 ? w : 0.01;
    start_phase = 0.01 * rng.next_f64();
    phase.set(start_phase);
  }

  void reset() { phase.set(start_phase); }

  double last_pitch() const { return pitch.last_output_pitch; }
  double current_phase() const { return phase.current; }
};

// A width-0.5 pulse at half the base pitch, with the oscillators' per-cycle gain.
inline double sub_osc_tick(quorlin_dsp::Phasor& phase, double base_pitch) {
  const double dt = base_pitch * 0.5;
  const double ph = cycle_position(phase.tick(dt));
  return quorlin_dsp::blep(quorlin_dsp::WaveShape::Pulse, ph, step_size(dt), 0.5) * cycle_gain(ph);
}

inline void sub_osc_reset(quorlin_dsp::Phasor& phase) { phase.set(0.0); }

}  // namespace tovek
