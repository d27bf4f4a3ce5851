#include "wav.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace tovek::render {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::string tag_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

TEST(Wav, FloatFileLayout) {
  const float samples[] = {0.5f, -1.0f};
  auto b = wav_bytes(samples, 48000, WavFormat::Float32);
  ASSERT_EQ(b.size(), 66u);
  EXPECT_EQ(tag_at(b, 0), "RIFF");
  EXPECT_EQ(u32_at(b, 4), b.size() - 8);
  EXPECT_EQ(tag_at(b, 8), "WAVE");
  EXPECT_EQ(tag_at(b, 12), "fmt ");
  EXPECT_EQ(u32_at(b, 16), 18u);
  EXPECT_EQ(b[20], 3);  // IEEE float
  EXPECT_EQ(b[22], 1);  // mono
  EXPECT_EQ(u32_at(b, 24), 48000u);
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
  for (const auto& c : cases) EXPECT_EQ(to_pcm16(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tovek::render
