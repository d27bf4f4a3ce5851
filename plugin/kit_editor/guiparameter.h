#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The editor's copy of one plug-in parameter: its description and a value of its own, which the
// controls move and the refresh timer brings in line with the plug-in.
class GuiParameter {
 public:
  // The kit's value types and tapers.
  enum Type : int32_t { kDouble = 1, kInt = 2, kStringList = 3, kMeter = 4 };
  enum Taper : int32_t { kLinear = 0, kAntiLog = 2 };

  struct Description {
    int32_t id = 0;
    std::string name;
    std::string units;
    int32_t type = kDouble;
    double min = 0.0;
    double max = 1.0;
    double defaultValue = 0.0;
    int32_t taper = kLinear;
    int32_t precision = 2;
    std::vector<std::string> strings;  // a string list's entries
    // The plug-in's own mapping between actual and normalized values, when it has one; without
    // it the range, the taper and the type decide.
    std::function<double(double)> toNormalized;
    std::function<double(double)> toActual;
  };

  // A parameter whose value starts at its default.
  explicit GuiParameter(Description description, bool editorOnly = false);
  // A string-list parameter ("a,b,c"), unit text "Units", range 0 to count - 1.
  static GuiParameter stringList(int32_t id, std::string name, const std::string& strings,
                                 const std::string& defaultString, bool editorOnly);

  int32_t getControlID() const { return d_.id; }
  const Description& description() const { return d_; }
  // The plug-in has no parameter of this id: it lives in the editor alone.
  bool isEditorOnly() const { return editorOnly_; }

  // Stored as a 32-bit float and not limited to the range.
  void setValue(double actual) { value_ = static_cast<float>(actual); }
  double getValue() const { return value_; }

  // Within the range, through the taper; a value outside the range gives 0 or 1.
  double actualToNormalized(double actual) const;
  // Discrete types round to the nearest whole value.
  double normalizedToActual(double normalized) const;
  double defaultNormalized() const { return actualToNormalized(d_.defaultValue); }
  // A discrete type's number of steps over its range, as the host's parameter gives it; 0 for a
  // continuous one.
  int32_t stepCount() const;
  // What a label bound to the parameter shows: "5.00 Units" for 5 with two decimals.
  std::string valueText() const { return textFor(value_); }
  // The same for any actual value: a string list's entry, or the number and the unit.
  std::string textFor(double actual) const;

 private:
  Description d_;
  bool editorOnly_;
  float value_;
};
