#pragma once
// The sample rate and its period, from which every rate-dependent record takes its values.
#include <string>

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

struct Clock {
  double sample_rate = 0.0;
  double tick = 0.0;

  Clock() = default;
  // Any rate is accepted; 0 gives an infinite tick.
  explicit Clock(double rate) : sample_rate(rate), tick(1.0 / rate) {}

  double nyquist() const { return sample_rate * 0.5; }
};

inline std::string text_form(const Clock& c) {
  return text::concat("Clock { sample_rate: ", c.sample_rate, ", tick: ", c.tick, " }");
}

}  // namespace quorlin_dsp
