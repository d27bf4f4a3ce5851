#pragma once
// Text forms of records, used only by log records and fatal messages.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace quorlin_dsp::text {

// Shortest decimal that reads back to the same double, at least one digit after the point
// (1.0, 0.5); exponent form with a lower-case e below 1e-4 and from 1e16 (2.5e-5, 1e16);
// zero as 0.0; NaN, inf, -inf.
std::string f64(double value);

// Shortest decimal that reads back to the same float, never in exponent form and without
// a fractional part when whole (1, 0.1, 44100).
std::string f32(float value);

// Appends the text form of one value. Records provide `std::string text_form(const T&)`,
// found by argument-dependent lookup.
inline void append(std::string& out, std::string_view s) { out.append(s); }
inline void append(std::string& out, const char* s) { out.append(s); }
inline void append(std::string& out, const std::string& s) { out.append(s); }
inline void append(std::string& out, bool b) { out.append(b ? "true" : "false"); }
inline void append(std::string& out, double v) { out.append(f64(v)); }
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) void append(std::string& out, T v) {
  if constexpr (std::is_signed_v<T>) {
    out.append(std::to_string(static_cast<long long>(v)));
  } else {
    out.append(std::to_string(static_cast<unsigned long long>(v)));
  }
}
template <typename T>
requires requires(const T& t) {
  { text_form(t) } -> std::convertible_to<std::string>;
}
void append(std::string& out, const T& v) { out.append(text_form(v)); }

template <typename... Args>
std::string concat(const Args&... args) {
  std::string out;
  (append(out, args), ...);
  return out;
}

// Renders an array of values as [a, b, c].
template <typename T, std::size_t N>
std::string list(const T (&items)[N]) {
  std::string out = "[";
  for (std::size_t i = 0; i < N; ++i) {
    if (i != 0) out.append(", ");
    append(out, items[i]);
  }
  out.append("]");
  return out;
}

}  // namespace quorlin_dsp::text
