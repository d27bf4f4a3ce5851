#pragma once
// Mono WAV files: 32-bit IEEE float, or 16-bit PCM (clipped to [-1, 1]).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovek::render {

enum class WavFormat : std::uint8_t { Float32, Pcm16 };

// The whole file as bytes, little-endian.
std::vector<std::uint8_t> wav_bytes(std::span<const float> samples, std::uint32_t sample_rate, WavFormat format);

// Throws std::runtime_error when the file cannot be written.
void write_wav(const std::string& path, std::span<const float> samples, std::uint32_t sample_rate,
               WavFormat format);

// Rounds to the nearest 16-bit step; non-finite samples give 0, others are clipped.
std::int16_t to_pcm16(float sample);

}  // namespace tovek::render
