#pragma once
// A per-cycle gain: a fade-in up to phase a, a fall to level c at phase b, then a second
// fall towards level d.
#include <string>

namespace quorlin_dsp {

struct CycleCurve {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  double d = 0.0;

  double value(double x) const {
    if (x < a) return x / a;
    if (x < b) return (1.0 - x / b) * (1.0 - c) + c;
    return (1.0 - x / ((1.0 - a) - b)) * (c - d) + d;
  }
};

std::string text_form(const CycleCurve& c);

}  // namespace quorlin_dsp
