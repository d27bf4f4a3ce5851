#pragma once
// Mono WAV files: 32-bit IEEE float, or 16-bit PCM (clipped to [-1, 1]).
#include <cstdint>
#include <cstdio>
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

// A WAV file written as its samples come, so that a render of any length needs no more memory
// than a block: the header, which the sample count fixes, goes first. Every step throws
// std::runtime_error: past max_wav_samples, and with the system's reason when the file cannot
// be opened or any byte cannot be written. A file given up (a failed write, or a writer ended
// before finish) is removed, or emptied where the path reaches it through a link.
class WavWriter {
 public:
  WavWriter(const std::string& path, std::uint64_t sample_count, std::uint32_t sample_rate, WavFormat format);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void write(std::span<const float> samples);
  // After all sample_count samples: the file is complete and closed.
  void finish();

 private:
  enum class Leftover : std::uint8_t { Remove, Empty, Keep };
  void put(const std::vector<std::uint8_t>& bytes);
  void discard();
  [[noreturn]] void fail(int error);

  std::string path_;
  std::uint64_t remaining_;
  WavFormat format_;
  std::FILE* file_ = nullptr;
  Leftover leftover_ = Leftover::Keep;
  std::vector<std::uint8_t> bytes_;
};

// Rounds to the nearest 16-bit step; non-finite samples give 0, others are clipped.
std::int16_t to_pcm16(float sample);

}  // namespace tovek::render
