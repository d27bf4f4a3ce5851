#pragma once
// One parameter table entry: what the host shows and how a host value becomes an engine value.
//
//   ParamRange::of_f64(min, max, default), of_u8(...), of_i8(...), of_bool(default)
//     min(), max(), default_value(), value_from_f64(x), is_discrete()
//   ParamUnit { Amount, Level, Hertz, Seconds, Semitones, Switch, Count }, unit_text(unit)
//   ParamSpec { name, name_c, help, help_c, range, step, unit, taper, default_override,
//               param, control_id, hidden }, param_spec(...) builds one with its step
#include <cstdint>
#include <optional>
#include <string_view>

#include "param/param.hpp"
#include "quorlin_dsp/util/saturate.hpp"

namespace tovek {

struct ParamRange {
  enum class Kind : std::uint8_t { Float, U8, I8, Bool };
  Kind kind = Kind::Float;
  double f_min = 0.0, f_max = 0.0, f_default = 0.0;
  std::uint8_t u8_min = 0, u8_max = 0, u8_default = 0;
  std::int8_t i8_min = 0, i8_max = 0, i8_default = 0;
  bool bool_default = false;

  static constexpr ParamRange of_f64(double min, double max, double def) {
    ParamRange r;
    r.kind = Kind::Float;
    r.f_min = min;
    r.f_max = max;
    r.f_default = def;
    return r;
  }
  static constexpr ParamRange of_u8(std::uint8_t min, std::uint8_t max, std::uint8_t def) {
    ParamRange r;
    r.kind = Kind::U8;
    r.u8_min = min;
    r.u8_max = max;
    r.u8_default = def;
    return r;
  }
  static constexpr ParamRange of_i8(std::int8_t min, std::int8_t max, std::int8_t def) {
    ParamRange r;
    r.kind = Kind::I8;
    r.i8_min = min;
    r.i8_max = max;
    r.i8_default = def;
    return r;
  }
  static constexpr ParamRange of_bool(bool def) {
    ParamRange r;
    r.kind = Kind::Bool;
    r.bool_default = def;
    return r;
  }

  constexpr bool is_discrete() const { return kind != Kind::Float; }

  constexpr double min() const {
    switch (kind) {
      case Kind::Float: return f_min;
      case Kind::U8: return u8_min;
      case Kind::I8: return i8_min;
      case Kind::Bool: break;
    }
    return 0.0;
  }
  constexpr double max() const {
    switch (kind) {
      case Kind::Float: return f_max;
      case Kind::U8: return u8_max;
      case Kind::I8: return i8_max;
      case Kind::Bool: break;
    }
    return 1.0;
  }
  constexpr double default_value() const {
    switch (kind) {
      case Kind::Float: return f_default;
      case Kind::U8: return u8_default;
      case Kind::I8: return i8_default;
      case Kind::Bool: break;
    }
    return bool_default ? 1.0 : 0.0;
  }

  // Saturates to the value type's limits, not to min and max: keeping host values inside the
  // entry's range is the shell's part. NaN gives 0, false, or a NaN real.
  ParamValue value_from_f64(double x) const {
    switch (kind) {
      case Kind::Float: return ParamValue::from_f64(x);
      case Kind::U8: return ParamValue::of_u8(quorlin_dsp::saturate_u8(x));
      case Kind::I8: return ParamValue::of_i8(quorlin_dsp::saturate_i8(x));
      case Kind::Bool: break;
    }
    return ParamValue::of_bool(x > 0.0);
  }
};

enum class ParamUnit : std::uint8_t { Amount, Level, Hertz, Seconds, Semitones, Switch, Count };

// "Hz", "s", or the empty text.
constexpr const char* unit_text(ParamUnit unit) {
  switch (unit) {
    case ParamUnit::Hertz: return "Hz";
    case ParamUnit::Seconds: return "s";
    default: return "";
  }
}

struct ParamSpec {
  std::string_view name;
  const char* name_c = "";
  std::string_view help;
  const char* help_c = "";
  ParamRange range;
  double step = 0.0;
  ParamUnit unit = ParamUnit::Amount;
  bool taper = false;
  std::optional<double> default_override;
  Param param;
  std::uint32_t control_id = 0;
  bool hidden = false;

  // The host's default: the override when there is one.
  constexpr double default_value() const { return default_override.value_or(range.default_value()); }
};

constexpr double unit_step(ParamUnit unit) {
  switch (unit) {
    case ParamUnit::Amount:
    case ParamUnit::Level:
    case ParamUnit::Seconds: return 0.1;
    case ParamUnit::Hertz:
    case ParamUnit::Semitones: return 1.0;
    case ParamUnit::Switch:
    case ParamUnit::Count: break;
  }
  return 0.0;
}

// The literals are NUL-terminated, so one pointer serves both the text and its C form.
constexpr ParamSpec param_spec(const char* name, const char* help, ParamRange range, ParamUnit unit, bool taper,
                               Param param, std::uint32_t control_id) {
  ParamSpec s;
  s.name = name;
  s.name_c = name;
  s.help = help;
  s.help_c = help;
  s.range = range;
  s.step = unit_step(unit);
  s.unit = unit;
  s.taper = taper;
  s.param = param;
  s.control_id = control_id;
  return s;
}

}  // namespace tovek
