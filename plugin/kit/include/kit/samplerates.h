// The sample rates the plug-in takes: the wrapper refuses a processing set-up at any other
// rate and keeps the previous one. The tools that must take the same rates name them from here.
#pragma once

// The rates hosts run at, from telephone-band 8 kHz to the 768 kHz of the fastest interfaces;
// the engine's sound is tested and fuzzed at rates within them. Outside them the engine still
// plays (ordinary patches rendered at 1 kHz and at 10 MHz stay finite and bounded), but
// unchecked, and at low rates ever more of the keyboard lies above half the rate and aliases.
inline constexpr double kMinSampleRate = 8000.0;
inline constexpr double kMaxSampleRate = 768000.0;
