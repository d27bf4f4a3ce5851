#pragma once
// The four basic waveforms, plain and band-limited (PolyBLEP at their jumps).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "quorlin_dsp/util/wrap.hpp"

namespace quorlin_dsp {

enum class WaveShape : std::uint8_t { Tri = 0, Pulse = 1, Saw = 2, Sine = 3 };

inline std::uint8_t to_u8(WaveShape s) { return static_cast<std::uint8_t>(s); }
inline std::size_t index(WaveShape s) { return static_cast<std::size_t>(s); }

// Stops with "not implemented: WaveShape index > 3" for a number above 3.
WaveShape wave_shape_from_u8(std::uint8_t n);

const char* name(WaveShape s);
inline std::string text_form(WaveShape s) { return name(s); }

// t is the phase in cycles, dt the phase increment per sample, width the pulse width as a
// fraction of the cycle.

inline double naive_tri(double t) { return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t; }
inline double naive_pulse(double t, double width) { return t < width ? 1.0 : -1.0; }
inline double naive_saw(double t) { return (t + t) - 1.0; }
inline double naive_sine(double t) { return std::sin(t * 6.283185307179586); }

// Polynomial correction of a unit step at phase 0, non-zero within dt of the jump.
inline double poly_blep(double t, double dt) {
  if (t < dt) {
    const double u = t / dt;
    return ((u + u) - u * u) - 1.0;
  }
  if (t > 1.0 - dt) {
    const double u = (t - 1.0) / dt;
    return ((u * u + u) + u) + 1.0;
  }
  return 0.0;
}

inline double naive(WaveShape s, double t, double width) {
  switch (s) {
    case WaveShape::Tri: return naive_tri(t);
    case WaveShape::Pulse: return naive_pulse(t, width);
    case WaveShape::Saw: return naive_saw(t);
    case WaveShape::Sine: return naive_sine(t);
  }
  return 0.0;
}

// A pulse width modulated past either end of the cycle plays as that end: the pulse has
// narrowed to nothing and the wave holds its level, high at 1 and low at 0, which is how the
// naive pulse already reads such a width. Without the hold the falling edge's correction
// would be evaluated at a phase below 0, where the polynomial grows with its square. Widths
// in [0, 1] and NaN pass unchanged.
inline double width_in_cycle(double width) {
  if (width > 1.0) return 1.0;
  if (width < 0.0) return 0.0;
  return width;
}

inline double blep_pulse(double t, double dt, double width) {
  // Rising edge at the cycle start, falling edge at t = width.
  const double w = width_in_cycle(width);
  return (poly_blep(t, dt) + naive_pulse(t, w)) - poly_blep(fmod_one((t + 1.0) - w), dt);
}

inline double blep_saw(double t, double dt) { return ((t + t) - 1.0) - poly_blep(t, dt); }

// Triangle and sine have no jumps and stay naive.
inline double blep(WaveShape s, double t, double dt, double width) {
  switch (s) {
    case WaveShape::Tri: return naive_tri(t);
    case WaveShape::Pulse: return blep_pulse(t, dt, width);
    case WaveShape::Saw: return blep_saw(t, dt);
    case WaveShape::Sine: return naive_sine(t);
  }
  return 0.0;
}

struct WaveShapeSpec {
  double width = 0.5;
  WaveShape shape = WaveShape::Tri;

  double blep(double t, double dt) const { return quorlin_dsp::blep(shape, t, dt, width); }
};

std::string text_form(const WaveShapeSpec& s);

}  // namespace quorlin_dsp
