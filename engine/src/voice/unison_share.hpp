#pragma once
// Work that the unison voices of one stack would repeat bit for bit within one sample. The
// voices of a stack start together with the same settings, so their modulation sources
// usually hold identical states; a result is reused only after its inputs were found equal
// bit for bit, never on the assumption that they are.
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

// One sample's modulation values and everything a voice derives from them and the settings.
struct VoiceMod {
  ModValues m;
  OscMod osc[2];
  LpfMod lpf;
  double amp = 1.0;  // velocity factor of the amplitude

  static VoiceMod from(const VoiceParams& p, const ModValues& m) {
    VoiceMod v;
    v.m = m;
    v.osc[0] = OscMod::from(p.osc[0], m);
    v.osc[1] = OscMod::from(p.osc[1], m);
    v.lpf = LpfMod::from(p.lpf, m);
    v.amp = (m.vel * p.vel_amt + 1.0) - p.vel_amt;
    return v;
  }
};

// Storage that a constructor leaves alone: the share is built for every stack and sample,
// and its records are written before they are read.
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

// Work that voices of different stacks may repeat within one sample: notes struck together
// have equal envelopes, and LFOs that ran alike have equal phases. Lives for one sample of
// the pool, under one set of voice parameters.
struct PoolShare {
  Exp2Memo osc_exp2[2];
  LfoMemo lfo[2];

  // Only a sine makes an LFO step worth remembering.
  ModValues tick_modulators(Modulators& mods, const ModulatorsSpec& spec) {
    return mods.tick(spec, [this](int i, Lfo& l, const LfoSpec& s) {
      return s.shapes.contains(quorlin_dsp::WaveShape::Sine) ? lfo[i].tick(l, s) : l.tick(s);
    });
  }
};

// Lives for one sample of one stack (at most MAX voices), under one set of voice parameters.
struct UnisonShare {
  static constexpr int MAX = 8;

  // The state the reference voice had before its modulator tick, the state after, and the
  // values the tick returned with what follows from them: Modulators::tick depends on
  // nothing else but the settings.
  Uninit<Modulators> before;
  Uninit<Modulators> after;
  // One record per voice that could not reuse the reference's; each stays valid for the
  // whole sample.
  Uninit<VoiceMod> values[MAX];
  const VoiceMod* current = nullptr;
  int used = 0;

  const VoiceMod& tick_modulators(Modulators& mods, const VoiceParams& p, PoolShare& pool) {
    if (current != nullptr && same_bits(mods, before.value)) {
      mods = after.value;
      return *current;
    }
    before.value = mods;
    VoiceMod& v = values[used++].value;
    v = VoiceMod::from(p, pool.tick_modulators(mods, p.mods));
    after.value = mods;
    current = &v;
    return v;
  }
};

}  // namespace tovek
