#pragma once
// Delay-then-ramp fade-in: 0 for a delay, a linear ramp from 0 to 1, then 1. One total time
// sets both: 66 % delay, 34 % ramp.
#include <cstdint>
#include <string>

#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/modulate/time_stage.hpp"
#include "quorlin_dsp/util/same_bits.hpp"

namespace quorlin_dsp {

enum class DaEnvStage : std::uint8_t { D = 0, A = 1, S = 2 };

inline const char* name(DaEnvStage s) {
  switch (s) {
    case DaEnvStage::D: return "D";
    case DaEnvStage::A: return "A";
    case DaEnvStage::S: return "S";
  }
  return "?";
}
inline std::string text_form(DaEnvStage s) { return name(s); }

struct DaEnvSpec {
  double d = 0.0;  // delay, seconds
  TimeStage a;
  double tick = 0.0;

  void update_clock(const Clock& clock) {
    tick = clock.tick;
    a.set_tick(tick);
  }
  void set_time(double total) {
    d = 0.66 * total;
    a.set_time(tick, total * 0.34);
  }
  // Not always bit-equal to the total that was set.
  double time() const { return d + a.time; }
};

struct DaEnv {
  DaEnvStage stage = DaEnvStage::D;
  double val = 0.0;  // in D the elapsed delay in seconds, else the ramp value

  void reset() {
    stage = DaEnvStage::D;
    val = 0.0;
  }
  // Holds the level currently output, which is 0.0 during the delay.
  void sustain() {
    if (stage == DaEnvStage::D) val = 0.0;
    stage = DaEnvStage::S;
  }

  double tick(const DaEnvSpec& spec) {
    const double v = val;
    switch (stage) {
      case DaEnvStage::D:
        if (v > spec.d) {
          stage = DaEnvStage::A;
          val = 0.0;
        } else {
          val = v + spec.tick;
        }
        return 0.0;
      case DaEnvStage::A:
        if (v > 1.0) {
          stage = DaEnvStage::S;
          val = 1.0;
          return 1.0;
        }
        val = spec.a.tick_over_time + v;
        return v;
      case DaEnvStage::S: return v;
    }
    return v;
  }
};

inline bool same_bits(const DaEnv& a, const DaEnv& b) {
  const auto& [stage_a, val_a] = a;
  const auto& [stage_b, val_b] = b;
  return stage_a == stage_b && same_bits(val_a, val_b);
}

std::string text_form(const DaEnvSpec& s);
std::string text_form(const DaEnv& e);

}  // namespace quorlin_dsp
