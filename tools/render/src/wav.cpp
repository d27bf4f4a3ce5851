#include "wav.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tovek::render {

namespace {

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::int16_t to_pcm16(float sample) {
  if (!std::isfinite(sample)) return 0;
  float clipped = std::fmin(std::fmax(sample, -1.0f), 1.0f);
  return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::vector<std::uint8_t> wav_bytes(std::span<const float> samples, std::uint32_t sample_rate, WavFormat format) {
  const bool is_float = format == WavFormat::Float32;
  const std::uint16_t bytes_per_sample = is_float ? 4 : 2;
  const std::uint64_t data_size64 = static_cast<std::uint64_t>(samples.size()) * bytes_per_sample;
  // Float files carry the extended fmt chunk and a fact chunk, as non-PCM formats must.
  const std::uint32_t fmt_size = is_float ? 18 : 16;
  const std::uint32_t fact_size = is_float ? 12 : 0;
  if (data_size64 > 0xFFFFFFFFull - 64) throw std::runtime_error("render too long for a WAV file");
  const auto data_size = static_cast<std::uint32_t>(data_size64);

  std::vector<std::uint8_t> out;
  out.reserve(64 + data_size);
  put_tag(out, "RIFF");
  put_u32(out, 4 + (8 + fmt_size) + fact_size + (8 + data_size));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, fmt_size);
  put_u16(out, is_float ? 3 : 1);  // IEEE float : PCM
  put_u16(out, 1);                 // mono
  put_u32(out, sample_rate);
  put_u32(out, sample_rate * bytes_per_sample);
  put_u16(out, bytes_per_sample);
  put_u16(out, static_cast<std::uint16_t>(bytes_per_sample * 8));
  if (is_float) {
    put_u16(out, 0);
    put_tag(out, "fact");
    put_u32(out, 4);
    put_u32(out, static_cast<std::uint32_t>(samples.size()));
  }
  put_tag(out, "data");
  put_u32(out, data_size);
  for (float s : samples) {
    if (is_float) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &s, sizeof bits);
      put_u32(out, bits);
    } else {
      put_u16(out, static_cast<std::uint16_t>(to_pcm16(s)));
    }
  }
  return out;
}

void write_wav(const std::string& path, std::span<const float> samples, std::uint32_t sample_rate,
               WavFormat format) {
  auto bytes = wav_bytes(samples, sample_rate, format);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot open " + path + " for writing");
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace tovek::render
