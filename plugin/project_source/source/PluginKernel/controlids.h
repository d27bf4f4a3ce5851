// Control ids of the parameters the plug-in adds after the engine's table.
#pragma once

#include <cstdint>

enum controlID : int32_t {
  scaleGuiParamId = 131077,
  hoveredParamId = 132001,
  lpfCutoffModSelectorId = 132002,
  osc1PitchModSelectorId = 132003,
  osc1ToneModSelectorId = 132004,
  osc2PitchModSelectorId = 132005,
  osc2ToneModSelectorId = 132006,
};

// Only control ids below this reach the engine; table entry 72 is a host parameter only.
constexpr int32_t synthParamLimit = 72;
// Entries in the engine's parameter table.
constexpr uint32_t synthTableSize = 73;
