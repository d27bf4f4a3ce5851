#pragma once
// One linear segment: the per-sample increment of a full 0-to-1 swing over `time`.
#include <string>

namespace quorlin_dsp {

// A non-positive or NaN time covers the whole swing in one sample instead of dividing by it.
inline double tick_over(double tick, double time) { return time > 0.0 ? tick / time : 1.0; }

struct TimeStage {
  double time = 0.0;
  double tick_over_time = 0.0;

  void set_time(double tick, double t) {
    time = t;
    tick_over_time = tick_over(tick, t);
  }
  void set_tick(double tick) { tick_over_time = tick_over(tick, time); }
};

std::string text_form(const TimeStage& t);

}  // namespace quorlin_dsp
