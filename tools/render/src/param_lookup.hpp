#pragma once
// Finds parameter table entries by index or by name, through the engine's plain interface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tovek/engine.h"

namespace tovek::render {

// Entry 72 is a host parameter only; the plug-in never sends it to the engine.
inline constexpr std::uint32_t ENGINE_PARAM_LIMIT = TOVEK_ENGINE_PARAM_COUNT;

// A decimal index below ENGINE_PARAM_LIMIT, or a table name (case-insensitive). An unknown or
// ambiguous name ("mod" names four entries) gives an error text instead.
struct ParamLookup {
  std::optional<std::uint32_t> index;
  std::string error;
};
ParamLookup find_param(std::string_view key);

std::string param_name(std::uint32_t index);

// A finite number, or on/off/true/false (any case) for a switch: a whole-numbered entry of 0 to
// 1. `error` says why such a word is no value of another entry; it is empty when the text is
// no number at all, which each caller words in its own way.
struct ParamValue {
  std::optional<double> value;
  std::string error;
};
ParamValue parse_param_value(std::uint32_t index, std::string_view text);

// The value held to the entry's range as the plug-in holds a stored value: the range widened to
// include the entry's default ("env0 release" defaults to 0, below its minimum of 0.001), and a
// fraction of a whole-numbered entry made the whole value the plug-in's host shows ("max poly"
// 3.7 plays 4), so that the engine, which applies no range itself and would truncate it, plays
// what the plug-in would. `warning` names the entry and both values when the value was moved,
// and is empty otherwise.
struct HeldValue {
  double value = 0.0;
  std::string warning;
};
HeldValue hold_in_range(std::uint32_t index, double value);

}  // namespace tovek::render
