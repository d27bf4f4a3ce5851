/*
 * Turns keys and values typed by a user into engine table entries, reading names, ranges and
 * switch flags from param_info with no engine instance. find_param resolves a decimal index or a
 * case-insensitive name, and parse_param_value reads a number or a switch word. hold_in_range then
 * moves the number to where the plug-in would hold it, with a warning when it moves. Each
 * param_info result has its units string freed right after use.
 */
#include "param_lookup.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "text_file.hpp"
#include "tovek/engine.h"

namespace tovek::render {

namespace {

// Built by appending: g++ 12 warns falsely about `"literal" + std::string`.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out.append(p);
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // Each byte goes through unsigned char so that bytes above 127 never reach tolower as negative
  // values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The shortest text that reads back as the same number.
std::string number_text(double value) {
  char text[32];
  // to_chars without a precision writes the shortest form that reads back exactly; 32 bytes are
  // enough for any double, and "?" covers a failure.
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

std::string param_name(std::uint32_t index) {
  ParamInfo info = param_info(nullptr, index);
  // The name is copied into a std::string before the units string is freed.
  std::string name = info.name;
  free_c_string(info.units);
  return name;
}

ParamLookup find_param(std::string_view key) {
  std::uint32_t index = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
  // Only plain digits count as an index. "+3", " 3", "-1" and an overflowing "99999999999" all
  // fall through to the name search, where they end as unknown names.
  if (ec == std::errc() && end == key.data() + key.size()) {
    if (index >= ENGINE_PARAM_LIMIT) {
      return {std::nullopt, join({"parameter index ", visible(key), " is not an engine parameter (0 to 71)"})};
    }
    return {index, {}};
  }
  std::string wanted = lower(key);
  std::vector<std::uint32_t> hits;
  // Every entry is compared, so each duplicate name is collected and reported as ambiguous.
  for (std::uint32_t i = 0; i < ENGINE_PARAM_LIMIT; ++i) {
    if (lower(param_name(i)) == wanted) hits.push_back(i);
  }
  if (hits.empty()) return {std::nullopt, join({"unknown parameter \"", visible(key), "\""})};
  if (hits.size() > 1) {
    std::string error = join({"parameter name \"", visible(key), "\" is ambiguous; use an index:"});
    for (auto i : hits) error.append(" ").append(std::to_string(i));
    return {std::nullopt, error};
  }
  return {hits.front(), {}};
}

ParamValue parse_param_value(std::uint32_t index, std::string_view text) {
  std::string t = lower(text);
  if (t == "on" || t == "true" || t == "off" || t == "false") {
    ParamInfo info = param_info(nullptr, index);
    free_c_string(info.units);
    // The words are accepted only for a discrete entry whose range is exactly 0 to 1.
    if (info.discrete == 0 || info.min != 0.0 || info.max != 1.0) {
      return {std::nullopt, join({"\"", info.name, "\" is no switch; it takes a number, not \"", visible(text), "\""})};
    }
    return {t == "on" || t == "true" ? 1.0 : 0.0, {}};
  }
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error stays empty here so that each caller can word its own "bad value"; "nan" and "inf"
  // parse but are refused as not finite.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return {};
  return {value, {}};
}

HeldValue hold_in_range(std::uint32_t index, double value) {
  ParamInfo info = param_info(nullptr, index);
  free_c_string(info.units);
  const double lowest = std::fmin(info.min, info.default_value);
  const double highest = std::fmax(info.max, info.default_value);
  // A NaN fails both comparisons and is held to highest.
  if (!(value >= lowest && value <= highest)) {
    const double held = value < lowest ? lowest : highest;
    return {held, join({"\"", info.name, "\" ", number_text(value), " lies outside ", number_text(lowest), " to ",
                        number_text(highest), "; ", number_text(held), " is used"})};
  }
  // Values that lie in the widened part of the range, between the default and the table range, are
  // passed through unrounded, and so are all values of continuous entries.
  if (info.discrete == 0 || value < info.min || value > info.max) return {value, {}};
  // The plug-in's parameter maps the value to the host's 0 to 1 and back, which makes it the
  // whole value the host shows; the same steps give the same bits.
  const double span = info.max - info.min;
  const double normalized = span > 0.0 ? (value - info.min) / span : 0.0;
  // With min 1 and max 8, the value 3.7 gives normalized 2.7/7; times the span of 7 that is 2.7,
  // which rounds to 3, so whole is 4. A span of 0 gives the minimum.
  const double whole = info.min + std::round(normalized * span);
  if (whole == value) return {value, {}};
  return {whole, join({"\"", info.name, "\" ", number_text(value), " is not a whole number; ", number_text(whole),
                       " is used"})};
}

}  // namespace tovek::render
