#pragma once
// ADSR envelope of one-pole exponential segments. Each segment aims past its end point by a
// small offset, so it reaches the end point in a finite number of samples.
#include <cmath>
#include <string>

#include "quorlin_dsp/modulate/adsr_stage.hpp"
#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/util/same_bits.hpp"

namespace quorlin_dsp {

inline constexpr double kExpAttackOffset = 0.22313016014;
inline constexpr double kExpFallOffset = 0.00708340892;

struct ExpTimeStage {
  double time = 0.0;
  double offset = 0.0;
  double peak = 0.0;
  double dir = 0.0;
  double base = 0.0;
  double coef = 0.0;

  static ExpTimeStage attack(double peak) { return {0.0, kExpAttackOffset, peak, 1.0, peak + kExpAttackOffset, 0.0}; }
  // Decay and release.
  static ExpTimeStage decay(double peak) { return {0.0, kExpFallOffset, peak, -1.0, peak - kExpFallOffset, 0.0}; }

  void set_time(double sample_rate, double t) {
    time = t;
    refresh(sample_rate * time);
  }
  void set_sample_rate(double sample_rate) { refresh(sample_rate * time); }
  void set_peak(double p) {
    peak = p;
    base = (1.0 - coef) * (dir * offset + p);
  }

 private:
  // n: samples of a full swing. A non-positive or NaN n jumps to the target in one step.
  void refresh(double n) {
    if (n > 0.0) {
      const double l = std::log((1.0 + offset) / offset);
      coef = std::exp(-l / n);
    } else {
      coef = 0.0;
    }
    base = (1.0 - coef) * (offset * dir + peak);
  }
};

struct ExpAdsrSpec {
  ExpTimeStage a = ExpTimeStage::attack(1.0);
  ExpTimeStage d = ExpTimeStage::decay(1.0);
  double s = 1.0;  // always equal to d.peak
  ExpTimeStage r = ExpTimeStage::decay(0.0);
  double sample_rate = 0.0;

  void update_clock(const Clock& clock) {
    sample_rate = clock.sample_rate;
    a.set_sample_rate(sample_rate);
    d.set_sample_rate(sample_rate);
    r.set_sample_rate(sample_rate);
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

  void set(AdsrStage stage, double x) {
    switch (stage) {
      case AdsrStage::A: a.set_time(sample_rate, x); break;
      case AdsrStage::D: d.set_time(sample_rate, x); break;
      case AdsrStage::S:
        s = x;
        d.set_peak(x);
        break;
      case AdsrStage::R: r.set_time(sample_rate, x); break;
    }
  }
};

struct ExpAdsr {
  AdsrStage stage = AdsrStage::A;
  double next_val = 0.0;  // below zero once a release has ended

  // Returns the value held before the step, except at a stage change (the new held value)
  // and in a finished release (0.0).
  double tick(const ExpAdsrSpec& spec) {
    const double v = next_val;
    switch (stage) {
      case AdsrStage::A:
        if (v < spec.s) return step(spec.a, v);
        if (!(spec.d.time > 0.0)) return enter(AdsrStage::S, spec.s);  // no decay: stop at s
        if (v < 1.0) return step(spec.a, v);
        return enter(AdsrStage::D, 1.0);
      case AdsrStage::D:
        if (v > spec.s) return step(spec.d, v);
        return enter(AdsrStage::S, spec.s);
      case AdsrStage::S: return v;
      case AdsrStage::R:
        if (v < 0.0) return 0.0;
        return step(spec.r, v);
    }
    return v;
  }

  // Stage changes keep the value reached, restarting from 0.0 once finished.
  void trigger() { set_stage(AdsrStage::A); }
  void release() { set_stage(AdsrStage::R); }
  void sustain() { set_stage(AdsrStage::S); }
  void set_stage(AdsrStage s) {
    if (next_val < 0.0) next_val = 0.0;
    stage = s;
  }

  bool is_finished() const { return next_val < 0.0; }

 private:
  double step(const ExpTimeStage& x, double v) {
    next_val = x.coef * v + x.base;
    return v;
  }
  double enter(AdsrStage s, double held) {
    stage = s;
    next_val = held;
    return held;
  }
};

inline bool same_bits(const ExpAdsr& a, const ExpAdsr& b) {
  const auto& [stage_a, next_val_a] = a;
  const auto& [stage_b, next_val_b] = b;
  return stage_a == stage_b && same_bits(next_val_a, next_val_b);
}

std::string text_form(const ExpTimeStage& t);
std::string text_form(const ExpAdsrSpec& s);
std::string text_form(const ExpAdsr& e);

}  // namespace quorlin_dsp
