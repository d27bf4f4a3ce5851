/*
 * Checks the mono WAV writer. wav_bytes builds a whole file in memory, in 32-bit float or 16-bit
 * PCM, and to_pcm16 converts one sample. WavWriter is told the sample count up front and streams
 * blocks to a path. The layout tests read header fields at fixed offsets. The streaming tests
 * compare WavWriter's file byte for byte with wav_bytes and check that an unfinished file is
 * removed.
 */
#include "wav.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <stdexcept>

namespace tovek::render {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Reads four little-endian bytes. The top byte is widened to 32 bits before its shift by 24,
  // since a byte promoted to int and shifted that far could overflow.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::string tag_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

TEST(Wav, FloatFileLayout) {
  const float samples[] = {0.5f, -1.0f};
  auto b = wav_bytes(samples, 48000, WavFormat::Float32);
  // 58 header bytes, with an 18-byte fmt body and a fact chunk, plus two 4-byte samples.
  ASSERT_EQ(b.size(), 66u);
  EXPECT_EQ(tag_at(b, 0), "RIFF");
  EXPECT_EQ(u32_at(b, 4), b.size() - 8);
  EXPECT_EQ(tag_at(b, 8), "WAVE");
  EXPECT_EQ(tag_at(b, 12), "fmt ");
  EXPECT_EQ(u32_at(b, 16), 18u);
  EXPECT_EQ(b[20], 3);  // IEEE float
  EXPECT_EQ(b[22], 1);  // mono
  EXPECT_EQ(u32_at(b, 24), 48000u);
  // The byte rate is 48000 samples × 4 bytes for one channel.
  EXPECT_EQ(u32_at(b, 28), 192000u);
  EXPECT_EQ(b[34], 32);
  EXPECT_EQ(tag_at(b, 38), "fact");
  EXPECT_EQ(u32_at(b, 46), 2u);
  EXPECT_EQ(tag_at(b, 50), "data");
  EXPECT_EQ(u32_at(b, 54), 8u);
  float first = 0.0f;
  std::memcpy(&first, &b[58], 4);
  EXPECT_EQ(first, 0.5f);
}

TEST(Wav, Pcm16FileLayout) {
  const float samples[] = {1.0f, -1.0f, 0.0f};
  auto b = wav_bytes(samples, 44100, WavFormat::Pcm16);
  // The PCM header has a 16-byte fmt body and no fact chunk, so data starts at 36; three samples
  // take 6 bytes.
  ASSERT_EQ(b.size(), 44u + 6u);
  EXPECT_EQ(u32_at(b, 16), 16u);
  EXPECT_EQ(b[20], 1);  // PCM
  EXPECT_EQ(b[34], 16);
  EXPECT_EQ(tag_at(b, 36), "data");
  EXPECT_EQ(u32_at(b, 40), 6u);
}

TEST(Wav, Pcm16ConversionClipsAndSilencesNonFinite) {
  struct Case {
    float in;
    std::int16_t out;
  } cases[] = {{0.0f, 0},
               {1.0f, 32767},
               {-1.0f, -32767},
               {2.0f, 32767},
               {-7.0f, -32767},
               {0.5f, 16384},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 0}};
  // The scale is 32767, so -1 gives -32767, not -32768, and 0.5 gives 16383.5, rounded to 16384.
  // Values past ±1 clip, while NaN or infinity gives silence rather than full scale.
  for (const auto& c : cases) EXPECT_EQ(to_pcm16(c.in), c.out) << c.in;
}

// A file name of this run's own: other runs of the tests may share the folder.
std::filesystem::path scratch_file(const char* what) {
  // Steady clock ticks make the name differ between runs.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::filesystem::temp_directory_path() / ("tovek-wav-" + std::string(what) + "-" + std::to_string(now));
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Written as the render comes, in blocks of any size, the file is the one made at once.
TEST(Wav, AFileWrittenInBlocksHasTheBytesOfTheWholeRender) {
  // 10007 samples leave a partial last block at 4096, and the 1.5 amplitude makes the 16-bit case
  // clip.
  std::vector<float> samples(10007);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(0.01f * static_cast<float>(i)) * 1.5f;
  const auto path = scratch_file("blocks");
  for (WavFormat format : {WavFormat::Float32, WavFormat::Pcm16}) {
    for (std::size_t block : {std::size_t{1}, std::size_t{4096}, samples.size()}) {
      SCOPED_TRACE(block);
      WavWriter wav(path.string(), samples.size(), 44100, format);
      for (std::size_t at = 0; at < samples.size(); at += block) {
        wav.write(std::span<const float>(samples).subspan(at, std::min(block, samples.size() - at)));
      }
      wav.finish();
      EXPECT_EQ(file_bytes(path), wav_bytes(samples, 44100, format));
    }
  }
  std::filesystem::remove(path);
}

// A render given up part way (an error, or fewer samples than the header announced) leaves no
// file that looks finished.
TEST(Wav, AFileGivenUpIsRemoved) {
  const auto path = scratch_file("given-up");
  const std::vector<float> half(100, 0.25f);
  {
    // Leaving scope without finish removes the half-written file.
    WavWriter wav(path.string(), 200, 44100, WavFormat::Float32);
    wav.write(half);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    WavWriter wav(path.string(), 200, 44100, WavFormat::Float32);
    wav.write(half);
    // finish throws because only 100 of the 200 announced samples were written, and the file is
    // still removed as the writer goes.
    EXPECT_THROW(wav.finish(), std::logic_error);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tovek::render
