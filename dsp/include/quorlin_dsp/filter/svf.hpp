#pragma once
// Second-order state-variable filter, trapezoidal-integrated. Settings, coefficient cache and
// stage memory are separate records so that one spec can serve many voices and one cache
// can serve stages in series.
#include <array>
#include <cmath>
#include <concepts>
#include <string>

#include "quorlin_dsp/modulate/clock.hpp"

namespace quorlin_dsp {

using SvfCoefs = std::array<double, 3>;  // a1, a2, a3
using SvfNodes = std::array<double, 3>;  // x, b (band), l (low)

inline constexpr double kSvfPi = 3.141592653589793;
// Damping k = q * kSvfQSlope + 2.0.
inline constexpr double kSvfQSlope = -1.85;

struct SvfState {
  double hist[2] = {0.0, 0.0};  // ic1eq, ic2eq

  SvfNodes tick(const SvfCoefs& a, double x) {
    const double ic1 = hist[0];
    const double ic2 = hist[1];
    const double d = x - ic2;
    const double b = a[1] * d + a[0] * ic1;
    const double l = a[2] * d + (a[1] * ic1 + ic2);
    hist[0] = (b + b) - ic1;
    hist[1] = (l + l) - ic2;
    return {x, b, l};
  }
};

struct SvfCoef {
  double coef[3] = {};
  double g_prime = 0.0;
  double g = 0.0;  // tan(g_prime)
  double k = 0.0;

  // Exact comparison on purpose: a constant cutoff costs no tangent, and a NaN never
  // matches so it is always recomputed. No bound on g_prime: callers keep it below pi/2.
  SvfCoefs update(double new_g_prime, double new_k) {
    if (new_g_prime != g_prime) {
      g_prime = new_g_prime;
      g = std::tan(new_g_prime);
      k = new_k;
      recompute();
    } else if (new_k != k) {
      k = new_k;
      recompute();
    }
    return {coef[0], coef[1], coef[2]};
  }

 private:
  void recompute() {
    const double den = (k + g) * g + 1.0;
    coef[0] = 1.0 / den;
    coef[1] = coef[0] * g;
    coef[2] = coef[1] * g;
  }
};

// The per-sample copy a caller may modulate without touching the shared spec.
struct CookedSvfSpec {
  double pi_tick = 0.0;
  double g_prime = 0.0;
  double k = 0.0;

  void set_cutoff(double cutoff) { g_prime = cutoff * pi_tick; }
};

struct SvfSpec {
  double pi_tick = 0.0;
  double cutoff = 0.0;
  double g_prime = 0.0;
  double q = 0.0;
  double k = 0.0;

  // Setters may come before the first clock; this recomputes from the stored cutoff and q.
  void update_clock(const Clock& clock) {
    pi_tick = clock.tick * kSvfPi;
    g_prime = pi_tick * cutoff;
    k = q * kSvfQSlope + 2.0;
  }
  void set_cutoff(double x) {
    cutoff = x;
    g_prime = x * pi_tick;
  }
  void set_q(double x) {
    q = x;
    k = x * kSvfQSlope + 2.0;
  }
  CookedSvfSpec cook() const { return {pi_tick, g_prime, k}; }
};

// Output modes: fixed combinations of the node values.
struct LowPass {
  static double output(const SvfNodes& n, double) { return n[2]; }
};
struct HighPass {
  static double output(const SvfNodes& n, double k) { return (n[0] - k * n[1]) - n[2]; }
};
struct MagicPeak {
  static double output(const SvfNodes& n, double k) { return (-k) * n[1] - 2.0 * n[2]; }
};
struct BandPass {
  static double output(const SvfNodes& n, double) { return n[1]; }
};
struct Notch {
  static double output(const SvfNodes& n, double k) { return n[0] - k * n[1]; }
};
struct Peak {
  static double output(const SvfNodes& n, double k) { return (n[0] - k * n[1]) - 2.0 * n[2]; }
};
struct AllPass {
  static double output(const SvfNodes& n, double k) { return n[0] - (k + k) * n[1]; }
};

template <typename M>
concept SvfMode = requires(const SvfNodes& n, double k) {
  { M::output(n, k) } -> std::same_as<double>;
};

std::string text_form(const SvfState& s);
std::string text_form(const SvfCoef& c);
std::string text_form(const CookedSvfSpec& c);
std::string text_form(const SvfSpec& s);
inline std::string text_form(const LowPass&) { return "LowPass"; }
inline std::string text_form(const HighPass&) { return "HighPass"; }
inline std::string text_form(const MagicPeak&) { return "MagicPeak"; }
inline std::string text_form(const BandPass&) { return "BandPass"; }
inline std::string text_form(const Notch&) { return "Notch"; }
inline std::string text_form(const Peak&) { return "Peak"; }
inline std::string text_form(const AllPass&) { return "AllPass"; }

}  // namespace quorlin_dsp
