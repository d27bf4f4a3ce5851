/*
 * Linear ADSR envelope: AdsrSpec keeps each segment's time with its per-sample increment, and Adsr
 * moves one value by those increments on each tick. Times set before update_clock use a zero tick,
 * so those segments stay still until the clock arrives and recomputes them.
 */
#pragma once
// ADSR envelope of straight segments. Decay and release fall at the slope of a full 1-to-0
// swing over their time, whatever level they start from.
#include <string>

#include "quorlin_dsp/modulate/adsr_stage.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/modulate/time_stage.hpp"

namespace quorlin_dsp {

struct AdsrSpec {
  TimeStage a;
  TimeStage d;
  double s = 0.0;
  TimeStage r;
  double tick = 0.0;

  void update_clock(const Clock& clock) {
    tick = clock.tick;
    a.set_tick(tick);
    d.set_tick(tick);
    r.set_tick(tick);
  }

  double get(AdsrStage stage) const {
    switch (stage) {
      case AdsrStage::A: return a.time;
      case AdsrStage::D: return d.time;
      case AdsrStage::S: return s;
      case AdsrStage::R: return r.time;
    }
    return 0.0;
  }

  // The sustain level is stored as given; only the three times need the tick.
  void set(AdsrStage stage, double x) {
    switch (stage) {
      case AdsrStage::A: a.set_time(tick, x); break;
      case AdsrStage::D: d.set_time(tick, x); break;
      case AdsrStage::S: s = x; break;
      case AdsrStage::R: r.set_time(tick, x); break;
    }
  }
};

struct Adsr {
  AdsrStage stage = AdsrStage::A;
  double next_val = 0.0;

  // Unlike the exponential envelope, stage changes never clamp the value.
  void trigger() { stage = AdsrStage::A; }
  void release() { stage = AdsrStage::R; }
  void sustain() { stage = AdsrStage::S; }

  // Returns the value held before the step. With a tick of 1/48000 and an attack of 0.01 s, the
  // increment is 1/480, so the value first exceeds 1.0 at sample 481; that tick returns 1.0 and
  // starts the decay.
  double tick(const AdsrSpec& spec) {
    const double v = next_val;
    switch (stage) {
      case AdsrStage::A:
        if (v > 1.0) {
          stage = AdsrStage::D;
          next_val = 1.0 - spec.d.tick_over_time;
          return 1.0;
        }
        next_val = v + spec.a.tick_over_time;
        return v;
      case AdsrStage::D:
        if (v < spec.s) {
          stage = AdsrStage::S;
          next_val = spec.s;
          return spec.s;
        }
        next_val = v - spec.d.tick_over_time;
        return v;
      // Sustain holds whatever level the envelope has reached, which is not necessarily s.
      case AdsrStage::S: return v;
      case AdsrStage::R:
        // Once the release ends, next_val stays negative and every tick returns 0.0.
        if (v < 0.0) return 0.0;
        next_val = v - spec.r.tick_over_time;
        return v;
    }
    return v;
  }
};

std::string text_form(const AdsrSpec& s);
std::string text_form(const Adsr& e);

}  // namespace quorlin_dsp
