#pragma once
// Mono WAV files: 32-bit IEEE float, or 16-bit PCM (clipped to [-1, 1]).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovek::render {

enum class WavFormat : std::uint8_t { Float32, Pcm16 };

// The most samples one file holds: its chunk sizes are 32-bit, so all its data and headers
// together stay below 4 GiB.
std::uint64_t max_wav_samples(WavFormat format);

// The whole file as bytes, little-endian. Throws std::runtime_error past max_wav_samples.
std::vector<std::uint8_t> wav_bytes(std::span<const float> samples, std::uint32_t sample_rate, WavFormat format);

// Throws std::runtime_error past max_wav_samples, and with the system's reason when any byte
// cannot be written; a file left part-written is removed, or emptied where the path reaches it
// through a link.
void write_wav(const std::string& path, std::span<const float> samples, std::uint32_t sample_rate, WavFormat format);

// Rounds to the nearest 16-bit step; non-finite samples give 0, others are clipped.
std::int16_t to_pcm16(float sample);

}  // namespace tovek::render
