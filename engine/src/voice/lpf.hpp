#pragma once
// The voice's four-pole low-pass: two state-variable stages in series sharing one set of
// coefficients, with a cutoff modulated per sample.
#include "quorlin_dsp/filter/svf.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/modulate/spec.hpp"
#include "quorlin_dsp/util/rng.hpp"
#include "util/filter_angle.hpp"
#include "voice/mod_values.hpp"

namespace tovek {

struct LpfSpec {
  quorlin_dsp::ModSpec<quorlin_dsp::EnvAccumulator, 1> env_amt;
  quorlin_dsp::ModSpec<quorlin_dsp::LfoAccumulator, 1> lfo_amt;
  double kbd_amt = 0.0;
  double vel_amt = 0.0;
  quorlin_dsp::SvfSpec svf;  // base cutoff (Hz) and resonance
  bool env_invert = false;

  void update_clock(const quorlin_dsp::Clock& clock) { svf.update_clock(clock); }
};

// The cutoff factors a voice derives from the settings and one sample's modulation values
// alone, so the same for every voice whose sources agree.
struct LpfMod {
  double env = 1.0;  // envelope factor, inverted when asked
  double lfo = 1.0;  // LFO sum + 1
  double kbd = 1.0;
  double vel = 1.0;

  static LpfMod from(const LpfSpec& spec, const ModValues& m) {
    using quorlin_dsp::EnvAccumulator;
    using quorlin_dsp::LfoAccumulator;
    const auto& ea = spec.env_amt.amounts[0];
    const auto& la = spec.lfo_amt.amounts[0];
    LpfMod o;
    double env = EnvAccumulator::init();
    env = EnvAccumulator::accumulate(env, m.env[0], ea[0]);
    env = EnvAccumulator::accumulate(env, m.env[1], ea[1]);
    double lfo = LfoAccumulator::init();
    lfo = LfoAccumulator::accumulate(lfo, m.lfo[0], la[0]);
    lfo = LfoAccumulator::accumulate(lfo, m.lfo[1], la[1]);
    o.env = spec.env_invert ? 1.0 - env : env;
    o.lfo = lfo + 1.0;
    o.kbd = kbd_factor(spec, m.kbd);
    o.vel = vel_factor(spec, m.vel);
    return o;
  }
  static double kbd_factor(const LpfSpec& spec, double kbd) { return (kbd * spec.kbd_amt + 1.0) - spec.kbd_amt; }
  static double vel_factor(const LpfSpec& spec, double vel) { return (vel * spec.vel_amt + 1.0) - spec.vel_amt; }
};

struct Lpf {
  quorlin_dsp::SvfState stages[2];
  quorlin_dsp::SvfCoef coef;
  double cutoff_dev = 0.0;  // Hz

  double tick(const LpfSpec& spec, const ModValues& m, double input) {
    return tick(spec, LpfMod::from(spec, m), input);
  }

  double tick(const LpfSpec& spec, const LpfMod& mod, double input) {
    update_coefs(spec, mod);
    return filter(spec, input);
  }

  // The two halves of a tick: this sample's coefficients (kept in `coef`), then the stages.
  void update_coefs(const LpfSpec& spec, const LpfMod& mod) {
    const double base = spec.svf.cutoff + cutoff_dev;
    quorlin_dsp::CookedSvfSpec cooked = spec.svf.cook();
    cooked.set_cutoff((((base * mod.env) * mod.lfo) * mod.kbd) * mod.vel);
    // Modulation easily pushes the cutoff past half the sample rate or below 0, where the
    // tangent would make the filter diverge.
    coef.update(clamp_filter_angle(cooked.g_prime), cooked.k);
  }
  double filter(const LpfSpec& spec, double input) {
    const quorlin_dsp::SvfCoefs a = {coef.coef[0], coef.coef[1], coef.coef[2]};
    const double k = spec.svf.k;
    const double y1 = quorlin_dsp::LowPass::output(stages[0].tick(a, input), k);
    return quorlin_dsp::LowPass::output(stages[1].tick(a, y1), k);
  }

  void randomise(quorlin_dsp::Rng& rng) {
    cutoff_dev = rng.next_f64() * 0.01 - 0.005;
    reset();
  }

  void reset() {
    stages[0] = quorlin_dsp::SvfState{};
    stages[1] = quorlin_dsp::SvfState{};
  }
};

}  // namespace tovek
