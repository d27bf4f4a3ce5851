#pragma once
// The sample rate and its period. A new clock changes nothing by itself: owners hand it to
// the `update_clock` of each rate-dependent record.
#include <string>

namespace quorlin_dsp {

struct Clock {
  double sample_rate = 0.0;
  double tick = 0.0;

  Clock() = default;
  // Any rate is accepted; 0 gives an infinite tick.
  explicit Clock(double rate) : sample_rate(rate), tick(1.0 / rate) {}

  double nyquist() const { return sample_rate * 0.5; }
};

std::string text_form(const Clock& c);

}  // namespace quorlin_dsp
