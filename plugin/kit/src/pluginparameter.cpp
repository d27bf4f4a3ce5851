/*
 * Builds the kit's parameter objects in three forms (a numeric range with a default, a list of
 * strings picked by index, and a bare type over 0 to 1), and keeps each one's current actual value
 * in an atomic float. Conversions between host-normalized and actual values go through the
 * mapping, and setNormalizedValue chains actualFromNormalized into setActualValue.
 */
#include "kit/pluginparameter.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits at every comma, with no trimming, and keeps empty pieces: "a,,b" gives three entries, a
// trailing comma gives a trailing empty entry, and null or empty text gives one empty string.
std::vector<std::string> splitList(const char* text) {
  std::vector<std::string> parts;
  std::string current;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == ',') {
      parts.push_back(current);
      current.clear();
    } else {
      current.push_back(*p);
    }
  }
  parts.push_back(current);
  return parts;
}

}  // namespace

PluginParameter::PluginParameter(int32_t id, const char* controlName, const char* controlUnits, ValueType type,
                                 double minValue, double maxValue, double defaultActual, Taper taper,
                                 uint32_t displayPrecision)
    : controlID(id),
      name(controlName ? controlName : ""),
      units(controlUnits ? controlUnits : ""),
      // The range takes in the default, so that the host can hold it, show it and go back to it.
      mapping{type, taper, std::min(minValue, defaultActual), std::max(maxValue, defaultActual)},
      defaultValue(defaultActual),
      precision(displayPrecision),
      value(static_cast<float>(defaultActual)) {}

PluginParameter::PluginParameter(int32_t id, const char* controlName, const char* commaSeparatedStrings,
                                 const char* defaultString)
    : controlID(id),
      name(controlName ? controlName : ""),
      units("Units"),
      defaultValue(0.0),
      precision(2),
      strings(splitList(commaSeparatedStrings)),
      value(0.0f) {
  // splitList always returns at least one entry, so size() - 1 cannot wrap. For example, "Off,On"
  // gives the range 0 to 1.
  mapping = ParameterMapping{ValueType::StringList, Taper::Linear, 0.0, static_cast<double>(strings.size() - 1)};
  for (size_t i = 0; i < strings.size(); ++i) {
    // When the default string occurs more than once, the last match wins. With no match the
    // default stays index 0.
    if (defaultString && strings[i] == defaultString) defaultValue = static_cast<double>(i);
  }
  value.store(static_cast<float>(defaultValue));
}

PluginParameter::PluginParameter(int32_t id, const char* controlName, ValueType type)
    : controlID(id),
      name(controlName ? controlName : ""),
      units("Units"),
      mapping{type, Taper::Linear, 0.0, 1.0},
      defaultValue(0.0),
      precision(2),
      value(0.0f) {}

// Reports whether the stored float changed. The comparison is made in float precision, so two
// doubles that round to the same float count as no change.
bool PluginParameter::setActualValue(double actual) {
  const float next = static_cast<float>(actual);
  const float previous = value.exchange(next, std::memory_order_relaxed);
  // NaN is never equal to itself, so it counts as a change.
  return !(previous == next);
}

double PluginParameter::actualFromNormalized(double normalized, bool applyTaper) const {
  return mapping.toActual(normalized, applyTaper);
}

double PluginParameter::normalizedFromActual(double actual, bool applyTaper) const {
  return mapping.toNormalized(actual, applyTaper);
}

// Returns the mapped actual value whether or not it changed the stored one, because
// setActualValue's change flag is dropped here.
double PluginParameter::setNormalizedValue(double normalized, bool applyTaper) {
  const double actual = actualFromNormalized(normalized, applyTaper);
  setActualValue(actual);
  return actual;
}
