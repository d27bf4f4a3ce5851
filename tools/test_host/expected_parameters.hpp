// The plug-in's parameter list as a host sees it: the engine's 73 table entries under their
// index, then the seven the plug-in adds for its editor. Each range takes in its default: the
// release times reach down to their default 0, below the table's minimum of 0.001.
#pragma once

#include <array>
#include <cstdint>

#include "kit/controlids.h"

namespace test_host {

// One row of the expected list: a parameter's id, its title and units, whether it takes whole
// steps, whether antiLog is set, and the plain range and default that the plug-in must report.
struct ExpectedParameter {
  uint32_t id;
  const char* name;
  const char* units;
  bool discrete;
  bool antiLog;
  double min;
  double max;
  double defaultValue;
};

// Rows 0 to 72 carry their engine index as id. The last seven use the ids from kit/controlids.h,
// so their order here is the order in which a host must see them.
inline constexpr std::array<ExpectedParameter, 80> kExpectedParameters = {{
    {0, "max poly", "", true, false, 1.0, 16.0, 6.0},
    {1, "unison", "", true, false, 1.0, 8.0, 1.0},
    {2, "hpf cutoff", "Hz", false, true, 0.0, 20000.0, 0.0},
    {3, "master volume", "", false, false, 0.0, 1.0, 0.5},
    {4, "master pitch", "", false, false, -12.0, 12.0, 0.0},
    {5, "master octave", "", true, false, -1.0, 1.0, 0.0},
    {6, "amp velocity sensitivity", "", false, false, 0.0, 1.0, 0.5},
    {7, "lpf cutoff velocity sensitivity", "", false, false, 0.0, 1.0, 0.5},
    {8, "glide time", "s", false, true, 0.0, 10.0, 0.0},
    {9, "glide mode: from silence", "", true, false, 0.0, 1.0, 1.0},
    {10, "osc0 volume", "", false, false, 0.0, 1.0, 1.0},
    {11, "osc1 volume", "", false, false, 0.0, 1.0, 1.0},
    {12, "sub volume", "", false, false, 0.0, 1.0, 1.0},
    {13, "noise volume", "", false, false, 0.0, 1.0, 0.0},
    {14, "osc0 tri", "", true, false, 0.0, 1.0, 1.0},
    {15, "osc0 pulse", "", true, false, 0.0, 1.0, 1.0},
    {16, "osc0 saw", "", true, false, 0.0, 1.0, 1.0},
    {17, "osc1 tri", "", true, false, 0.0, 1.0, 1.0},
    {18, "osc1 pulse", "", true, false, 0.0, 1.0, 1.0},
    {19, "osc1 saw", "", true, false, 0.0, 1.0, 1.0},
    {20, "osc0 pitch", "", false, false, -12.0, 12.0, 0.0},
    {21, "osc1 pitch", "", false, false, -12.0, 12.0, 0.0},
    {22, "osc0 tone", "", false, false, 0.0, 1.0, 0.5},
    {23, "osc1 tone", "", false, false, 0.0, 1.0, 0.5},
    {24, "osc0 pitch env0", "", false, false, 0.0, 1.0, 0.0},
    {25, "osc0 tone env0", "", false, false, 0.0, 1.0, 0.0},
    {26, "osc0 pitch env1", "", false, false, 0.0, 1.0, 0.0},
    {27, "osc0 tone env1", "", false, false, 0.0, 1.0, 0.0},
    {28, "osc0 pitch lfo0", "", false, false, 0.0, 1.0, 0.0},
    {29, "osc0 tone lfo0", "", false, false, 0.0, 1.0, 0.0},
    {30, "osc0 pitch lfo1", "", false, false, 0.0, 1.0, 0.0},
    {31, "osc0 tone lfo1", "", false, false, 0.0, 1.0, 0.0},
    {32, "osc1 pitch env0", "", false, false, 0.0, 1.0, 0.0},
    {33, "osc1 tone env0", "", false, false, 0.0, 1.0, 0.0},
    {34, "osc1 pitch env1", "", false, false, 0.0, 1.0, 0.0},
    {35, "osc1 tone env1", "", false, false, 0.0, 1.0, 0.0},
    {36, "osc1 pitch lfo0", "", false, false, 0.0, 1.0, 0.0},
    {37, "osc1 tone lfo0", "", false, false, 0.0, 1.0, 0.0},
    {38, "osc1 pitch lfo1", "", false, false, 0.0, 1.0, 0.0},
    {39, "osc1 tone lfo1", "", false, false, 0.0, 1.0, 0.0},
    {40, "lpf cutoff", "Hz", false, true, 0.0, 16000.0, 16000.0},
    {41, "lpf res", "", false, false, 0.0, 1.0, 0.0},
    {42, "lpf cutoff kbd scale", "", false, false, 0.0, 1.0, 0.0},
    {43, "mod", "", false, false, 0.0, 1.0, 0.0},
    {44, "mod", "", false, false, 0.0, 1.0, 0.0},
    {45, "mod", "", false, false, 0.0, 1.0, 0.0},
    {46, "mod", "", false, false, 0.0, 1.0, 0.0},
    {47, "env0 attack", "s", false, true, 0.0, 10.0, 0.0},
    {48, "env0 decay", "s", false, true, 0.0, 10.0, 0.0},
    {49, "env0 sustain", "", false, false, 0.0, 1.0, 1.0},
    {50, "env0 release", "s", false, true, 0.0, 10.0, 0.0},
    {51, "env1 attack", "s", false, true, 0.0, 10.0, 0.0},
    {52, "env1 decay", "s", false, true, 0.0, 10.0, 0.0},
    {53, "env1 sustain", "", false, false, 0.0, 1.0, 1.0},
    {54, "env1 release", "s", false, true, 0.0, 10.0, 0.0},
    {55, "env0 retrigger", "", true, false, 0.0, 1.0, 1.0},
    {56, "env1 retrigger", "", true, false, 0.0, 1.0, 1.0},
    {57, "lfo0 rate", "Hz", false, true, 0.0, 20.0, 0.0},
    {58, "lfo1 rate", "Hz", false, true, 0.0, 20.0, 0.0},
    {59, "lfo0 tri", "", true, false, 0.0, 1.0, 1.0},
    {60, "lfo0 sine", "", true, false, 0.0, 1.0, 0.0},
    {61, "lfo1 tri", "", true, false, 0.0, 1.0, 1.0},
    {62, "lfo1 sine", "", true, false, 0.0, 1.0, 0.0},
    {63, "lfo0 delay", "s", false, true, 0.0, 10.0, 0.0},
    {64, "lfo1 delay", "s", false, true, 0.0, 10.0, 0.0},
    {65, "lfo0 free", "", true, false, 0.0, 1.0, 0.0},
    {66, "lfo1 free", "", true, false, 0.0, 1.0, 0.0},
    {67, "lfo0 retrigger", "", true, false, 0.0, 1.0, 0.0},
    {68, "lfo1 retrigger", "", true, false, 0.0, 1.0, 0.0},
    {69, "osc0 octave", "", true, false, -1.0, 1.0, 0.0},
    {70, "osc1 pitch link", "", true, false, 0.0, 1.0, 1.0},
    {71, "osc sync", "", true, false, 0.0, 1.0, 0.0},
    {72, "lpf env invert", "", true, false, 0.0, 1.0, 0.0},
    {scaleGuiParamId, "Scale GUI", "Units", true, false, 0.0, 5.0, 3.0},
    {hoveredParamId, "Current Moused Over Param", "Units", false, false, 0.0, 1.0, 0.0},
    {lpfCutoffModSelectorId, "Mod Selector", "", true, false, 0.0, 3.0, 0.0},
    {osc1PitchModSelectorId, "Mod Selector", "", true, false, 0.0, 3.0, 0.0},
    {osc1ToneModSelectorId, "Mod Selector", "", true, false, 0.0, 3.0, 0.0},
    {osc2PitchModSelectorId, "Mod Selector", "", true, false, 0.0, 3.0, 0.0},
    {osc2ToneModSelectorId, "Mod Selector", "", true, false, 0.0, 3.0, 0.0},
}};

}  // namespace test_host
