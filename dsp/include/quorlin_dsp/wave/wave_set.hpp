#pragma once
// Any combination of the four waveforms, mixed with fixed weights. Bits 4 to 7 can be set
// and cleared but no mix reads them.
#include <cstdint>
#include <string>

#include "quorlin_dsp/util/wrap.hpp"
#include "quorlin_dsp/wave/wave_shape.hpp"

namespace quorlin_dsp {

struct WaveSet {
  std::uint8_t shapes = 0;

  // Reads bit (number AND 7), so it never stops.
  bool contains(WaveShape s) const { return ((shapes >> (to_u8(s) & 7u)) & 1u) != 0; }

  // Stops with "index out of bounds: the len is 8 but the index is N" for N of 8 or more.
  void set(std::uint8_t number, bool on);

  // The sum is not normalised: up to 3.3 in magnitude with all four shapes.
  double naive(double t, double width) const {
    double acc = 0.0;
    if (shapes & 1u) acc += naive_tri(t);
    if (shapes & 2u) acc += t < width ? 0.7 : -0.7;
    if (shapes & 4u) acc += naive_saw(t) * 0.6;
    if (shapes & 8u) acc += naive_sine(t);
    return acc;
  }

  double blep(double t, double dt, double width) const {
    // The rising edge's correction is the same for the pulse and the saw: taken once.
    const double edge = (shapes & 6u) ? poly_blep(t, dt) : 0.0;
    double acc = 0.0;
    if (shapes & 1u) acc += naive_tri(t);
    if (shapes & 2u) {
      const double w = width_in_cycle(width);
      acc += ((edge + naive_pulse(t, w)) - poly_blep(fmod_one((t + 1.0) - w), dt)) * 0.7;
    }
    if (shapes & 4u) acc += (((t + t) - 1.0) - edge) * 0.6;
    if (shapes & 8u) acc += naive_sine(t);
    return acc;
  }
};

struct WaveSetSpec {
  double width = 0.5;
  WaveSet shapes;

  double blep(double t, double dt) const { return shapes.blep(t, dt, width); }
};

std::string text_form(const WaveSet& s);
std::string text_form(const WaveSetSpec& s);

}  // namespace quorlin_dsp
