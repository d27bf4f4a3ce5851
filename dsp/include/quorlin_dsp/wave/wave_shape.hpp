#pragma once
// The four basic waveforms, plain and band-limited (PolyBLEP at their jumps).
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorlin_dsp {

enum class WaveShape : std::uint8_t { Tri = 0, Pulse = 1, Saw = 2, Sine = 3 };

inline std::uint8_t to_u8(WaveShape s) { return static_cast<std::uint8_t>(s); }
inline std::size_t index(WaveShape s) { return static_cast<std::size_t>(s); }

// Stops with "not implemented: WaveShape index > 3" for a number above 3.
WaveShape wave_shape_from_u8(std::uint8_t n);

const char* name(WaveShape s);
inline std::string text_form(WaveShape s) { return name(s); }

}  // namespace quorlin_dsp
