#pragma once
// A voice's modulation sources: two exponential envelopes (envelope 0 is the amplitude and
// decides when the voice ends), two LFOs with a delayed fade-in, and the note's keyboard
// and velocity values.
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>

#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/modulate/da_env.hpp"
#include "quorlin_dsp/modulate/exp_adsr.hpp"
#include "quorlin_dsp/util/same_bits.hpp"
#include "quorlin_dsp/wave/phasor.hpp"
#include "quorlin_dsp/wave/wave_set.hpp"
#include "voice/mod_values.hpp"

namespace tovek {

using quorlin_dsp::same_bits;

struct LfoSpec {
  quorlin_dsp::DaEnvSpec fade;
  double width = 0.5;
  quorlin_dsp::WaveSet shapes;
  double tick = 0.0;
  double rate = 0.0;  // Hz
  double step = 0.0;  // rate * tick, kept in step with both
  bool free = false;
  bool retrigger = false;

  void update_clock(const quorlin_dsp::Clock& clock) {
    tick = clock.tick;
    step = tick * rate;
    fade.update_clock(clock);
  }
  void set_rate(double x) {
    rate = x;
    step = x * tick;
  }
};

struct Lfo {
  quorlin_dsp::DaEnv fade;
  quorlin_dsp::Phasor phase;

  // A rate of exactly 0 holds the phase.
  static double tick_free(quorlin_dsp::Phasor& phase, const LfoSpec& spec) {
    if (spec.rate == 0.0) return 0.0;
    return spec.shapes.naive(phase.tick(spec.step), spec.width);
  }

  double tick(const LfoSpec& spec) {
    if (spec.free) return tick_free(phase, spec);
    const double g = fade.tick(spec.fade);
    // The phase waits through the delay and resumes where it stopped.
    if (!(g > 0.0)) return 0.0;
    // The product, not 0.0: a fade released mid-ramp can hold an infinite level (a ramp far
    // shorter than a sample), and then the output is NaN.
    if (spec.rate == 0.0) return g * 0.0;
    return g * spec.shapes.naive(phase.tick(spec.step), spec.width);
  }

  void note_on(const LfoSpec& spec, bool from_silence) {
    if (from_silence || spec.retrigger) fade.reset();
  }
  void release() { fade.sustain(); }
};

// Lfo::tick depends on nothing else but the settings.
inline bool same_bits(const Lfo& a, const Lfo& b) {
  const auto& [fade_a, phase_a] = a;
  const auto& [fade_b, phase_b] = b;
  return same_bits(fade_a, fade_b) && same_bits(phase_a, phase_b);
}

// Index stops for the checked accessors below ("the len is 2").
[[noreturn]] void fatal_mod_index(std::size_t index);

struct ModulatorsSpec {
  quorlin_dsp::ExpAdsrSpec env[2];
  LfoSpec lfo[2];
  bool env_retrigger[2] = {false, false};  // trigger on every note-on, not only from silence

  quorlin_dsp::ExpAdsrSpec& env_at(std::size_t i) { return env[checked(i)]; }
  const quorlin_dsp::ExpAdsrSpec& env_at(std::size_t i) const { return env[checked(i)]; }
  LfoSpec& lfo_at(std::size_t i) { return lfo[checked(i)]; }
  const LfoSpec& lfo_at(std::size_t i) const { return lfo[checked(i)]; }
  bool env_retrigger_at(std::size_t i) const { return env_retrigger[checked(i)]; }
  void set_env_retrigger(std::size_t i, bool on) { env_retrigger[checked(i)] = on; }

  void update_clock(const quorlin_dsp::Clock& clock) {
    env[0].update_clock(clock);
    env[1].update_clock(clock);
    lfo[0].update_clock(clock);
    lfo[1].update_clock(clock);
  }

 private:
  static std::size_t checked(std::size_t i) {
    if (i >= 2) fatal_mod_index(i);
    return i;
  }
};

struct Modulators {
  quorlin_dsp::ExpAdsr env[2];
  Lfo lfo[2];
  double kbd = 0.0;
  double vel = 0.0;

  ModValues tick(const ModulatorsSpec& spec) {
    return tick(spec, [](int, Lfo& source, const LfoSpec& s) { return source.tick(s); });
  }

  // With the LFO step supplied by the caller, lfo_tick(index, lfo, settings), which may reuse
  // the step of an LFO in the same state.
  template <typename LfoTick>
  ModValues tick(const ModulatorsSpec& spec, LfoTick&& lfo_tick) {
    ModValues m;
    m.env[0] = env[0].tick(spec.env[0]);
    m.sustain[0] = spec.env[0].s;
    // A finished voice reports zeros and leaves the other sources where they are.
    if (env[0].is_finished()) return m;
    m.env[1] = env[1].tick(spec.env[1]);
    m.sustain[1] = spec.env[1].s;
    m.lfo[0] = lfo_tick(0, lfo[0], spec.lfo[0]);
    m.lfo[1] = lfo_tick(1, lfo[1], spec.lfo[1]);
    m.kbd = kbd;
    m.vel = vel;
    return m;
  }

  // A note from silence restarts everything; otherwise each switch decides.
  void note_on(const ModulatorsSpec& spec, std::uint8_t note, std::uint8_t velocity, bool from_silence) {
    if (from_silence || spec.env_retrigger[0]) {
      env[0].trigger();
      kbd = (static_cast<double>(note) + 31.0) / 79.0;
      vel = (static_cast<double>(velocity) + 1.0) * 0.015625;
    }
    // Envelope 1 stops where it was when the voice fell silent, often high in a long release:
    // a note from silence starts it from 0, as on a voice that never played.
    if (from_silence) env[1] = quorlin_dsp::ExpAdsr{};
    if (from_silence || spec.env_retrigger[1]) env[1].trigger();
    lfo[0].note_on(spec.lfo[0], from_silence);
    lfo[1].note_on(spec.lfo[1], from_silence);
  }

  void release() {
    env[0].release();
    env[1].release();
    lfo[0].release();
    lfo[1].release();
  }

  bool is_finished() const { return env[0].is_finished(); }

  // Holds the amplitude envelope where it is, for the fast release.
  void latch() { env[0].sustain(); }

  // Envelope 1 keeps its state.
  void reset() {
    env[0] = quorlin_dsp::ExpAdsr{};
    lfo[0] = Lfo{};
    lfo[1] = Lfo{};
    kbd = 0.0;
    vel = 0.0;
  }
};

// Modulators::tick reads and writes every field and depends on nothing else but the settings.
inline bool same_bits(const Modulators& a, const Modulators& b) {
  const auto& [env_a, lfo_a, kbd_a, vel_a] = a;
  const auto& [env_b, lfo_b, kbd_b, vel_b] = b;
  for (int i = 0; i < 2; ++i) {
    if (!same_bits(env_a[i], env_b[i]) || !same_bits(lfo_a[i], lfo_b[i])) return false;
  }
  return same_bits(kbd_a, kbd_b) && same_bits(vel_a, vel_b);
}

// The same for the sources alone: the note's keyboard and velocity values only pass through
// Modulators::tick, so voices of different notes whose sources agree step alike.
inline bool same_sources(const Modulators& a, const Modulators& b) {
  [[maybe_unused]] const auto& [env_a, lfo_a, kbd_a, vel_a] = a;
  [[maybe_unused]] const auto& [env_b, lfo_b, kbd_b, vel_b] = b;
  for (int i = 0; i < 2; ++i) {
    if (!same_bits(env_a[i], env_b[i]) || !same_bits(lfo_a[i], lfo_b[i])) return false;
  }
  return true;
}

// The sources lead the record: their bytes, padding included, are its first SOURCE_BYTES.
inline constexpr std::size_t SOURCE_BYTES = sizeof(Modulators::env) + sizeof(Modulators::lfo);
static_assert(offsetof(Modulators, env) == 0 && offsetof(Modulators, lfo) == sizeof(Modulators::env) &&
              offsetof(Modulators, kbd) == SOURCE_BYTES);

// A quick test for same_sources: equal bytes prove equal sources; padding that differs only
// makes it answer false where same_sources may still find them equal.
inline bool same_source_bytes(const Modulators& a, const Modulators& b) {
#if defined(__SSE2__)
  static_assert(SOURCE_BYTES % 16 == 0);
  const auto* pa = reinterpret_cast<const __m128i*>(&a);
  const auto* pb = reinterpret_cast<const __m128i*>(&b);
  __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(pa), _mm_loadu_si128(pb));
  for (std::size_t i = 1; i < SOURCE_BYTES / 16; ++i) {
    equal = _mm_and_si128(equal, _mm_cmpeq_epi8(_mm_loadu_si128(pa + i), _mm_loadu_si128(pb + i)));
  }
  return _mm_movemask_epi8(equal) == 0xFFFF;
#else
  return std::memcmp(&a, &b, SOURCE_BYTES) == 0;
#endif
}

// Gives `to` the sources of `from`, keeping its note's values. The bytes are copied whole, so
// that voices which share their sources soon share their padding and the quick test holds.
inline void take_sources(Modulators& to, const Modulators& from) {
  [[maybe_unused]] auto& [env, lfo, kbd, vel] = to;  // a field added breaks the build here
  std::memcpy(static_cast<void*>(&to), &from, SOURCE_BYTES);
}

}  // namespace tovek
