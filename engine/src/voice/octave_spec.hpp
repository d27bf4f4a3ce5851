#pragma once
// Whole-octave shift of a frequency, shared by the oscillators and the master octave.
#include <cstdint>
#include <optional>
#include <string>

namespace tovek {

struct OctaveStatus {
  enum class Kind : std::uint8_t { Base = 0, Up = 1, Down = 2 };
  Kind kind = Kind::Base;
  std::uint8_t n = 0;  // the count of Up and Down

  static constexpr OctaveStatus base() { return {}; }
  static constexpr OctaveStatus up(std::uint8_t count) { return {Kind::Up, count}; }
  static constexpr OctaveStatus down(std::uint8_t count) { return {Kind::Down, count}; }

  constexpr bool operator==(const OctaveStatus& o) const { return kind == o.kind && (kind == Kind::Base || n == o.n); }
};

struct OctaveSpec {
  OctaveStatus status;

  // 0 Base, k > 0 Up(k), k < 0 Down(-k) (-128 gives Down(128)).
  static OctaveSpec from_i8(std::int8_t k) {
    if (k > 0) return {OctaveStatus::up(static_cast<std::uint8_t>(k))};
    if (k < 0) return {OctaveStatus::down(static_cast<std::uint8_t>(-static_cast<int>(k)))};
    return {};
  }
  // Down(n) gives -n modulo 256.
  std::int8_t to_i8() const {
    switch (status.kind) {
      case OctaveStatus::Kind::Up: return static_cast<std::int8_t>(status.n);
      case OctaveStatus::Kind::Down: return static_cast<std::int8_t>(static_cast<std::uint8_t>(0u - status.n));
      case OctaveStatus::Kind::Base: break;
    }
    return 0;
  }
  void set_status(OctaveStatus s) { status = s; }

  // Counts above 1 scale linearly (Up(3) is 6.0, not 8.0); callers only ever use -1..1.
  double ratio() const {
    switch (status.kind) {
      case OctaveStatus::Kind::Up: return status.n == 1 ? 2.0 : twice_n();
      case OctaveStatus::Kind::Down: return status.n == 1 ? 0.5 : 1.0 / twice_n();
      case OctaveStatus::Kind::Base: break;
    }
    return 1.0;
  }

  double apply(double x) const {
    switch (status.kind) {
      case OctaveStatus::Kind::Up: return (x + x) * static_cast<double>(status.n);
      case OctaveStatus::Kind::Down: return x / twice_n();
      case OctaveStatus::Kind::Base: break;
    }
    return x;
  }

  double semitones() const {
    switch (status.kind) {
      case OctaveStatus::Kind::Up: return static_cast<double>(status.n) * 12.0;
      case OctaveStatus::Kind::Down: return static_cast<double>(status.n) * -12.0;
      case OctaveStatus::Kind::Base: break;
    }
    return 0.0;
  }

  // The shifted note when it stays within 0..127 (the offset 12n taken modulo 256).
  std::optional<std::uint8_t> shift_note(std::uint8_t note) const;

  bool operator==(const OctaveSpec&) const = default;

 private:
  // In doubles, so Down(128) cannot overflow a byte.
  double twice_n() const { return static_cast<double>(status.n) + static_cast<double>(status.n); }
};

std::string text_form(const OctaveStatus& s);
std::string text_form(const OctaveSpec& s);

}  // namespace tovek
