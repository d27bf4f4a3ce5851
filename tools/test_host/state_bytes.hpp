// Reading and writing the 650-byte component state: a little-endian 64-bit version, one
// 64-bit float per list entry (80), the bypass flag as a 16-bit integer.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace test_host {

constexpr size_t kValueCount = 80;
// The version and the values: a state cut here lacks only the bypass field, which starts here.
constexpr size_t kStateSizeWithoutBypass = 8 + 8 * kValueCount;
constexpr size_t kStateSize = kStateSizeWithoutBypass + 2;

inline uint64_t readLittleEndian(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  return value;
}

inline void writeLittleEndian(std::vector<uint8_t>& bytes, size_t offset, size_t size, uint64_t value) {
  for (size_t i = 0; i < size; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline int64_t stateVersion(const std::vector<uint8_t>& bytes) {
  return static_cast<int64_t>(readLittleEndian(bytes, 0, 8));
}

inline double stateValue(const std::vector<uint8_t>& bytes, size_t position) {
  const uint64_t bits = readLittleEndian(bytes, 8 + 8 * position, 8);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void setStateValue(std::vector<uint8_t>& bytes, size_t position, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  writeLittleEndian(bytes, 8 + 8 * position, 8, bits);
}

// Two states each silent alone: A has the master volume at 0.5 and every source (both
// oscillators, the sub oscillator, the noise) at 0; B has the sources at 1 and the master volume
// at 0. A block that plays part of one and part of the other can sound.
struct SilentStates {
  std::vector<uint8_t> a;
  std::vector<uint8_t> b;
};

inline SilentStates silentStates(const std::vector<uint8_t>& base) {
  constexpr size_t kVolume = 3;
  constexpr size_t kSources[] = {10, 11, 12, 13};
  SilentStates states{base, base};
  setStateValue(states.a, kVolume, 0.5);
  setStateValue(states.b, kVolume, 0.0);
  for (size_t source : kSources) {
    setStateValue(states.a, source, 0.0);
    setStateValue(states.b, source, 1.0);
  }
  return states;
}

inline int16_t stateBypass(const std::vector<uint8_t>& bytes) {
  return static_cast<int16_t>(readLittleEndian(bytes, kStateSizeWithoutBypass, 2));
}

inline void setStateBypass(std::vector<uint8_t>& bytes, int16_t value) {
  writeLittleEndian(bytes, kStateSizeWithoutBypass, 2, static_cast<uint16_t>(value));
}

}  // namespace test_host
