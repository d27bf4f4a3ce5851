// Value types and tapers of kit parameters, with the one pair of conversions between
// normalized and actual values that kit parameters and host parameters both use.
#pragma once

#include <cstdint>

enum class ValueType : uint32_t { Real = 1, Integer = 2, StringList = 3, Meter = 4 };
enum class Taper : uint32_t { Linear = 0, AntiLog = 2 };

struct ParameterMapping {
  ValueType type = ValueType::Real;
  Taper taper = Taper::Linear;
  double min = 0.0;
  double max = 1.0;

  bool isDiscrete() const { return type == ValueType::Integer || type == ValueType::StringList; }
  // Number of steps a host shows for a discrete value; 0 for a continuous one.
  int32_t stepCount() const;

  // A normalized value outside [0, 1] is clamped and NaN reads as 0; the actual value
  // lies in [min, max], whole-numbered for a discrete type.
  double toActual(double normalized, bool applyTaper = true) const;
  // The inverse, always in [0, 1]: values outside the range (or NaN) give the nearer end.
  double toNormalized(double actual, bool applyTaper = true) const;
};
