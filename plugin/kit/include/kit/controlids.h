// Control ids of the parameters after the engine's table (whose entries are registered under
// their indexes): the kit's editor zoom and the editor's own parameters. The plug-in, the
// editor and the tests name them from here; the layout file gives them as numbers.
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
