/*
 * Converts between normalized values in [0, 1] and actual values in [min, max]. Discrete mappings
 * round to whole steps from min and ignore the taper. Continuous ones may pass through the
 * anti-log curve. Normalized values are clamped to [0, 1] in both directions.
 */
#include "kit/parametertypes.h"

#include <cmath>

namespace {

// Anti-logarithmic taper: the lower part of the range gets most of the travel, which suits
// times and frequencies. Spans three decades.
constexpr double kAntiLogBase = 1000.0;

// Maps 0 to 0 and 1 to 1. Halfway travel gives (√1000 − 1) / 999 ≈ 0.031, about 3% of the span.
double antiLog(double x) { return (std::pow(kAntiLogBase, x) - 1.0) / (kAntiLogBase - 1.0); }
double antiLogInverse(double y) { return std::log1p(y * (kAntiLogBase - 1.0)) / std::log(kAntiLogBase); }

double clampUnit(double x) {
  // Written as !(x >= 0) so that NaN also lands on 0.
  if (!(x >= 0.0)) return 0.0;  // NaN too
  return x > 1.0 ? 1.0 : x;
}

}  // namespace

int32_t ParameterMapping::stepCount() const {
  if (!isDiscrete()) return 0;
  const double span = max - min;
  if (!(span > 0.0)) return 0;
  // Caps the count at the int32 maximum. A span of 0 to 4 gives 4.
  return span > 2147483647.0 ? 2147483647 : static_cast<int32_t>(std::round(span));
}

double ParameterMapping::toActual(double normalized, bool applyTaper) const {
  const double n = clampUnit(normalized);
  const double span = max - min;
  // With min 0, max 4 and a normalized 0.6, this gives 0 + round(2.4) = 2.
  if (isDiscrete()) return min + std::round(n * span);
  const double shaped = applyTaper && taper == Taper::AntiLog ? antiLog(n) : n;
  const double actual = min + shaped * span;
  // Guards against floating-point rounding pushing the result past max.
  return actual > max ? max : actual;
}

double ParameterMapping::toNormalized(double actual, bool applyTaper) const {
  const double span = max - min;
  // An empty or inverted range gives 0 instead of dividing by zero or a negative span.
  if (!(span > 0.0)) return 0.0;
  const double linear = clampUnit((actual - min) / span);
  if (isDiscrete()) return linear;
  return applyTaper && taper == Taper::AntiLog ? clampUnit(antiLogInverse(linear)) : linear;
}
