#pragma once
// Small value helpers: a duration in seconds and whole samples, a value with its complement
// or its reciprocal, whole/fraction split, linear interpolation, filter-type names.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/util/saturate.hpp"

namespace quorlin_dsp {

struct Time {
  double time = 0.0;
  double sample_rate = 0.0;
  // floor(time * sample_rate), saturated: negative or NaN gives 0.
  std::uint64_t time_samples = 0;

  void set_time(double x) {
    time = x;
    time_samples = saturate_u64(std::floor(x * sample_rate));
  }
  void update_clock(const Clock& clock) {
    sample_rate = clock.sample_rate;
    time_samples = saturate_u64(std::floor(sample_rate * time));
  }
};

struct AddInv {
  double base = 0.0;
  double inv = 1.0;

  AddInv() = default;
  explicit AddInv(double x) : base(x), inv(1.0 - x) {}

  void set(double x) {
    base = x;
    inv = 1.0 - x;
  }
};

struct MulInv {
  double base = 1.0;
  double inv = 1.0;

  // 0.0 gives an infinite inverse.
  void set(double x) {
    base = x;
    inv = 1.0 / x;
  }
};

// Whole part (saturated, so 0 for negatives) and x - floor(x), which stays in [0, 1).
inline std::pair<std::uint64_t, double> split(double x) {
  const double w = std::floor(x);
  return {saturate_u64(w), x - w};
}

// t is not clamped: outside [0, 1] it extrapolates.
inline double lerp(double a, double b, double t) {
  double d = b - a;
  d = d * t;
  return a + d;
}

enum class FilterType : std::uint8_t { Low = 0, High, Peak, Band, Notch, All, MagicPeak };

struct SimpleSampling {};
struct Oversampling {};

const char* name(FilterType f);
inline std::string text_form(FilterType f) { return name(f); }
inline std::string text_form(SimpleSampling) { return "SimpleSampling"; }
inline std::string text_form(Oversampling) { return "Oversampling"; }
std::string text_form(const Time& t);
std::string text_form(const AddInv& a);
std::string text_form(const MulInv& m);

}  // namespace quorlin_dsp
