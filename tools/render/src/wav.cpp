#include "wav.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace tovek::render {

namespace {

// The headers of either format take less than this.
constexpr std::uint64_t HEADER_ALLOWANCE = 64;

std::uint16_t bytes_per_sample(WavFormat format) { return format == WavFormat::Float32 ? 4 : 2; }

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::vector<std::uint8_t> header(std::uint64_t sample_count, std::uint32_t sample_rate, WavFormat format) {
  if (sample_count > max_wav_samples(format)) throw std::runtime_error("render too long for a WAV file");
  const bool is_float = format == WavFormat::Float32;
  const std::uint16_t width = bytes_per_sample(format);
  const auto data_size = static_cast<std::uint32_t>(sample_count * width);
  // Float files carry the extended fmt chunk and a fact chunk, as non-PCM formats must.
  const std::uint32_t fmt_size = is_float ? 18 : 16;
  const std::uint32_t fact_size = is_float ? 12 : 0;

  std::vector<std::uint8_t> out;
  out.reserve(HEADER_ALLOWANCE);
  put_tag(out, "RIFF");
  put_u32(out, 4 + (8 + fmt_size) + fact_size + (8 + data_size));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, fmt_size);
  put_u16(out, is_float ? 3 : 1);  // IEEE float : PCM
  put_u16(out, 1);                 // mono
  put_u32(out, sample_rate);
  put_u32(out, sample_rate * width);
  put_u16(out, width);
  put_u16(out, static_cast<std::uint16_t>(width * 8));
  if (is_float) {
    put_u16(out, 0);
    put_tag(out, "fact");
    put_u32(out, 4);
    put_u32(out, static_cast<std::uint32_t>(sample_count));
  }
  put_tag(out, "data");
  put_u32(out, data_size);
  return out;
}

void put_samples(std::vector<std::uint8_t>& out, std::span<const float> samples, WavFormat format) {
  for (float s : samples) {
    if (format == WavFormat::Float32) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &s, sizeof bits);
      put_u32(out, bits);
    } else {
      put_u16(out, static_cast<std::uint16_t>(to_pcm16(s)));
    }
  }
}

}  // namespace

std::uint64_t max_wav_samples(WavFormat format) {
  return (0xFFFFFFFFull - HEADER_ALLOWANCE) / bytes_per_sample(format);
}

std::int16_t to_pcm16(float sample) {
  if (!std::isfinite(sample)) return 0;
  float clipped = std::fmin(std::fmax(sample, -1.0f), 1.0f);
  return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::vector<std::uint8_t> wav_bytes(std::span<const float> samples, std::uint32_t sample_rate, WavFormat format) {
  std::vector<std::uint8_t> out = header(samples.size(), sample_rate, format);
  out.reserve(out.size() + samples.size() * bytes_per_sample(format));
  put_samples(out, samples, format);
  return out;
}

WavWriter::WavWriter(const std::string& path, std::uint64_t sample_count, std::uint32_t sample_rate, WavFormat format)
    : path_(path), remaining_(sample_count), format_(format) {
  bytes_ = header(sample_count, sample_rate, format);
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw std::runtime_error("cannot open " + path + " for writing: " + std::strerror(errno));
  // What a failed write leaves at the path. A regular file the path names is removed; one
  // reached through a link (standard output redirected to a file, as /dev/stdout) is emptied,
  // as the link is not ours to remove; a device or pipe keeps what it took.
  std::error_code error;
  if (std::filesystem::is_regular_file(std::filesystem::status(path, error))) {
    leftover_ = std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) ? Leftover::Remove
                                                                                               : Leftover::Empty;
  }
  put(bytes_);
}

WavWriter::~WavWriter() {
  if (file_) discard();
}

void WavWriter::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code error;
  if (leftover_ == Leftover::Remove) std::filesystem::remove(path_, error);
  if (leftover_ == Leftover::Empty) std::filesystem::resize_file(path_, 0, error);
}

void WavWriter::fail(int error) {
  discard();
  throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(error));
}

void WavWriter::put(const std::vector<std::uint8_t>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
}

void WavWriter::write(std::span<const float> samples) {
  if (!file_ || samples.size() > remaining_) throw std::logic_error("more samples than the WAV header announced");
  remaining_ -= samples.size();
  bytes_.clear();
  put_samples(bytes_, samples, format_);
  put(bytes_);
}

void WavWriter::finish() {
  if (!file_ || remaining_ != 0) throw std::logic_error("fewer samples than the WAV header announced");
  // A short file's bytes leave the buffer only here.
  if (std::fflush(file_) != 0) fail(errno);
  // Some file systems report a failed write only on close.
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) fail(errno);
}

}  // namespace tovek::render
