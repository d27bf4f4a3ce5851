// One plug-in parameter: identity, range, taper and the current actual value.
#pragma once

#include "kit/parametertypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class PluginParameter {
 public:
  // Full form. A default outside [min, max] widens the range to take it in.
  PluginParameter(int32_t controlID, const char* name, const char* units, ValueType type, double min, double max,
                  double defaultValue, Taper taper = Taper::Linear, uint32_t precision = 2);
  // String list: range 0 to count - 1, default the position of the default string.
  PluginParameter(int32_t controlID, const char* name, const char* commaSeparatedStrings, const char* defaultString);
  // Meter (or another value type without a range of its own): 0 to 1, default 0.
  PluginParameter(int32_t controlID, const char* name, ValueType type);

  PluginParameter(const PluginParameter&) = delete;
  PluginParameter& operator=(const PluginParameter&) = delete;

  int32_t getControlID() const { return controlID; }
  const std::string& getControlName() const { return name; }
  const std::string& getControlUnits() const { return units; }
  ValueType getValueType() const { return mapping.type; }
  Taper getTaper() const { return mapping.taper; }
  double getMinValue() const { return mapping.min; }
  double getMaxValue() const { return mapping.max; }
  double getDefaultValue() const { return defaultValue; }
  uint32_t getDisplayPrecision() const { return precision; }
  const std::vector<std::string>& getStringList() const { return strings; }
  const ParameterMapping& getMapping() const { return mapping; }
  bool isOutput() const { return mapping.type == ValueType::Meter; }

  // Smoothing is never switched on in this plug-in: every change takes effect at once.
  bool isParameterSmoothing() const { return false; }
  void setSampleRate(double rate) { sampleRate = rate; }
  double getSampleRate() const { return sampleRate; }

  // The stored value is a 32-bit float, read and written atomically from any thread.
  double getActualValue() const { return static_cast<double>(value.load(std::memory_order_relaxed)); }
  // True when the stored float changed (a NaN counts as changed).
  bool setActualValue(double actual);

  double actualFromNormalized(double normalized, bool applyTaper = true) const;
  double normalizedFromActual(double actual, bool applyTaper = true) const;
  // Stores the actual value for a normalized one; returns that actual value.
  double setNormalizedValue(double normalized, bool applyTaper = true);
  double getNormalizedDefault() const { return mapping.toNormalized(defaultValue); }

 private:
  int32_t controlID;
  std::string name;
  std::string units;
  ParameterMapping mapping;
  double defaultValue;
  uint32_t precision;
  std::vector<std::string> strings;
  double sampleRate = 44100.0;
  std::atomic<float> value;
};
