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

// A number, or on/off/true/false for switches.
std::optional<double> parse_param_value(std::string_view text);

}  // namespace tovek::render
