#pragma once
// What a voice derives from its modulation sources in one sample, and the memos that let
// voices whose sources are in the same state share that work. Voices started together with
// the same settings usually hold identical source states, unison voices and chords alike; a
// result is reused only after its inputs were found equal bit for bit, never on the
// assumption that they are.
#include <bit>
#include <cmath>
#include <cstdint>

#include "voice/lpf.hpp"
#include "voice/mod_values.hpp"
#include "voice/modulators.hpp"
#include "voice/osc.hpp"
#include "voice/voice_params.hpp"

namespace tovek {

// exp2 is a pure function: equal argument bits give equal result bits.
struct Exp2Memo {
  std::uint64_t arg = 0;
  double value = 0.0;
  bool valid = false;

  double operator()(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    if (!valid || bits != arg) {
      arg = bits;
      value = std::exp2(x);
      valid = true;
    }
    return value;
  }
};

// One sample's modulation values and what follows from them and the settings alone: the same
// for every voice whose sources are in the same state, whatever its note.
struct VoiceMod {
  ModValues m;  // its kbd and vel are those of the voice that computed it
  OscMod osc[2];
  double lpf_env = 1.0;  // the cutoff's envelope factor, inverted when asked
  double lpf_lfo = 1.0;  // the cutoff's LFO sum + 1

  static VoiceMod from(const VoiceParams& p, const ModValues& m) {
    VoiceMod v;
    v.m = m;
    v.osc[0] = OscMod::from(p.osc[0], m);
    v.osc[1] = OscMod::from(p.osc[1], m);
    const LpfMod lpf = LpfMod::from(p.lpf, m);
    v.lpf_env = lpf.env;
    v.lpf_lfo = lpf.lfo;
    return v;
  }
};

// What follows from the voice's note (keyboard and velocity values) and the settings.
struct NoteMod {
  double lpf_kbd = 1.0;
  double lpf_vel = 1.0;
  double amp = 1.0;  // velocity factor of the amplitude

  static NoteMod from(const VoiceParams& p, double kbd, double vel) {
    NoteMod n;
    n.lpf_kbd = LpfMod::kbd_factor(p.lpf, kbd);
    n.lpf_vel = LpfMod::vel_factor(p.lpf, vel);
    n.amp = (vel * p.vel_amt + 1.0) - p.vel_amt;
    return n;
  }

  LpfMod lpf(const VoiceMod& mod) const { return {mod.lpf_env, mod.lpf_lfo, lpf_kbd, lpf_vel}; }
};

// Storage that a constructor leaves alone: its records are written before they are read.
template <typename T>
union Uninit {
  Uninit() {}
  T value;
};

// Lfo::tick depends on nothing but the LFO's state (fade and phase) and its settings.
struct LfoMemo {
  Uninit<Lfo> before;
  Uninit<Lfo> after;
  double value = 0.0;
  bool valid = false;

  double tick(Lfo& lfo, const LfoSpec& spec) {
    if (valid && same_bits(lfo, before.value)) {
      lfo = after.value;
      return value;
    }
    before.value = lfo;
    value = lfo.tick(spec);
    after.value = lfo;
    valid = true;
    return value;
  }
};

// The shared steps of one sample of the pool, under one set of voice parameters: the last
// modulator step (the sources before and after it and what it gave), each sine LFO's last
// step, and each oscillator's last exponential.
struct ModShare {
  static constexpr int MAX = 128;  // modulator steps in one sample: every voice of the pool

  Exp2Memo osc_exp2[2];
  LfoMemo lfo[2];
  Uninit<Modulators> before;
  Uninit<Modulators> after;
  const VoiceMod* current = nullptr;
  // One record per step that could not reuse the last; each stays valid until clear(), which
  // a render calls first when its voices could overrun them.
  Uninit<VoiceMod> values[MAX];
  int used = 0;

  // Forgets every step: for a new sample, or new settings.
  void clear() {
    osc_exp2[0].valid = false;
    osc_exp2[1].valid = false;
    lfo[0].valid = false;
    lfo[1].valid = false;
    current = nullptr;
    used = 0;
  }

  // Steps the voice's sources. Modulators::tick depends on nothing but the sources' states and
  // the settings; the note's values pass through it unchanged.
  const VoiceMod& tick_modulators(Modulators& mods, const VoiceParams& p) {
    if (current != nullptr && (same_source_bytes(mods, before.value) || same_sources(mods, before.value))) {
      take_sources(mods, after.value);
      return *current;
    }
    before.value = mods;
    VoiceMod& v = values[used++].value;
    v = VoiceMod::from(p, tick_sources(mods, p.mods));
    after.value = mods;
    current = &v;
    return v;
  }

  // Only a sine makes an LFO step worth remembering.
  ModValues tick_sources(Modulators& mods, const ModulatorsSpec& spec) {
    return mods.tick(spec, [this](int i, Lfo& l, const LfoSpec& s) {
      return s.shapes.contains(quorlin_dsp::WaveShape::Sine) ? lfo[i].tick(l, s) : l.tick(s);
    });
  }
};

}  // namespace tovek
