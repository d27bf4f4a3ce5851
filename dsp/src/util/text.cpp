/*
 * Writes floating-point values as the shortest decimal text that reads back to the same value.
 * shortest_digits takes digits and exponent from std::to_chars, fixed places them around the
 * point, and f64 and f32 add the sign, NaN and infinity; only f64 uses exponent notation and
 * forces a fraction, so 3.0 gives 3.0 there and 3 from f32.
 */
#include "quorlin_dsp/util/text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quorlin_dsp::text {
namespace {

// The shortest round-trip digits of |v| and the decimal exponent of the first digit.
struct Digits {
  std::string digits;
  int exponent;
};

template <typename F>
Digits shortest_digits(F v) {
  char buf[64];
  // Scientific form without a precision gives the shortest round-trip digits, e.g. 0.00125 as
  // 1.25e-03.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  const auto e = s.find('e');
  Digits d;
  for (char c : s.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  // For 1.25e-03 the loop keeps 125 and atoi reads -03 as -3.
  d.exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string fixed(const Digits& d, bool force_fraction) {
  std::string whole;
  std::string fraction;
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= 0) {
    // e + 1 digits go before the point: 125 with exponent 3 pads to 1250, and with exponent 0
    // splits into 1 and 25.
    const int int_len = d.exponent + 1;
    if (n <= int_len) {
      whole = d.digits;
      whole.append(static_cast<std::size_t>(int_len - n), '0');
    } else {
      whole = d.digits.substr(0, static_cast<std::size_t>(int_len));
      fraction = d.digits.substr(static_cast<std::size_t>(int_len));
    }
  } else {
    whole.push_back('0');
    // Exponent -3 needs two zeros after the point, so 125 becomes 0.00125.
    fraction.assign(static_cast<std::size_t>(-d.exponent - 1), '0');
    fraction.append(d.digits);
  }
  if (fraction.empty()) {
    if (force_fraction) whole.append(".0");
    return whole;
  }
  whole.push_back('.');
  whole.append(fraction);
  return whole;
}

template <typename F>
std::string special(F v, bool& handled) {
  handled = true;
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  handled = false;
  return {};
}

}  // namespace

std::string f64(double value) {
  bool handled = false;
  std::string s = special(value, handled);
  if (handled) return s;
  std::string out = std::signbit(value) ? "-" : "";
  // Zero is handled before to_chars; -0.0 keeps its sign and prints as -0.0.
  if (value == 0.0) {
    out.append("0.0");
    return out;
  }
  const Digits d = shortest_digits(value);
  const double magnitude = std::fabs(value);
  // 0.0001 stays fixed, while 0.00005 prints as 5e-5 and 1e16 as 1e16, the exponent coming from
  // to_string with no plus sign or padding.
  if (magnitude < 1e-4 || magnitude >= 1e16) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    out.push_back('e');
    out.append(std::to_string(d.exponent));
    return out;
  }
  out.append(fixed(d, true));
  return out;
}

std::string f32(float value) {
  bool handled = false;
  std::string s = special(value, handled);
  if (handled) return s;
  std::string out = std::signbit(value) ? "-" : "";
  out.append(value == 0.0f ? std::string("0") : fixed(shortest_digits(value), false));
  return out;
}

}  // namespace quorlin_dsp::text
