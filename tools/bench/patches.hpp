#pragma once
// The patches the benchmark and the profiling driver play, started as the plug-in starts the
// engine.
#include <cstdint>
#include <utility>
#include <vector>

#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

namespace tovek::bench {

inline constexpr float RATE = 48000.0f;

using Settings = std::vector<std::pair<std::uint32_t, double>>;

// Table indexes.
// clang-format off
enum : std::uint32_t {
  MAX_POLY = 0, UNISON = 1, HPF = 2, NOISE = 13, OSC0_PITCH_ENV0 = 24, OSC0_TONE_ENV0 = 25,
  OSC0_PITCH_LFO0 = 28, OSC0_TONE_LFO1 = 31, OSC1_PITCH_ENV0 = 32, OSC1_TONE_ENV0 = 33,
  OSC1_PITCH_LFO1 = 38, OSC1_TONE_LFO0 = 37, LPF_CUTOFF = 40, LPF_RES = 41, LPF_ENV0 = 43, LPF_LFO0 = 45,
  LPF_LFO1 = 46, ENV0_A = 47, ENV0_D = 48, ENV0_S = 49, ENV0_R = 50, ENV1_D = 52, ENV1_S = 53,
  LFO0_RATE = 57, LFO1_RATE = 58, LFO1_SINE = 62, OSC1_LINK = 70, SYNC = 71,
};
// clang-format on

// Both LFOs and an envelope on pitch, tone and cutoff, noise and sync on.
inline const Settings HEAVY = {
    {NOISE, 0.3},          {OSC0_PITCH_ENV0, 0.2}, {OSC0_TONE_ENV0, 0.5}, {OSC0_PITCH_LFO0, 0.1},
    {OSC0_TONE_LFO1, 0.3}, {OSC1_PITCH_ENV0, 0.3}, {OSC1_TONE_ENV0, 0.4}, {OSC1_PITCH_LFO1, 0.1},
    {OSC1_TONE_LFO0, 0.2}, {OSC1_LINK, 0.0},       {SYNC, 1.0},           {LPF_CUTOFF, 3000.0},
    {LPF_RES, 0.4},        {LPF_ENV0, 0.5},        {LPF_LFO0, 0.3},       {LPF_LFO1, 0.2},
    {ENV0_A, 0.01},        {ENV0_D, 2.0},          {ENV0_S, 0.7},         {ENV0_R, 0.5},
    {ENV1_D, 3.0},         {ENV1_S, 0.2},          {LFO0_RATE, 5.0},      {LFO1_RATE, 0.7},
    {LFO1_SINE, 1.0},
};

inline const Settings DEFAULT = {};

// Create, init, the initial values as the plug-in holds them, its two resets; then the patch
// and `notes` notes three semitones apart from C2.
inline SynthHandle start(const Settings& patch, int notes, int unison) {
  SynthHandle h = synth_create();
  start_like_the_plugin(h, RATE);
  synth_set_param(h, MAX_POLY, 16.0);
  synth_set_param(h, UNISON, unison);
  for (const auto& [index, value] : patch) synth_set_param(h, index, value);
  for (int n = 0; n < notes; ++n) synth_hold_note(h, static_cast<std::uint8_t>(36 + 3 * n), 100);
  return h;
}

}  // namespace tovek::bench
