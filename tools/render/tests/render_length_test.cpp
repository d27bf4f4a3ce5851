/*
 * Checks the render length limit. A render may last at most an hour at its sample rate. It may
 * also hold no more samples than a WAV file of the chosen format can. Given a parsed score, a tail
 * and a rate, render_length either returns the sample count or throws RenderTooLong before any
 * rendering.
 */
#include "render_length.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovek::render {
namespace {

TEST(RenderLength, LimitIsAnHourAndAWavFile) {
  EXPECT_EQ(max_wav_samples(WavFormat::Float32), 1073741807u);
  EXPECT_EQ(max_wav_samples(WavFormat::Pcm16), 2147483615u);
  // At 44100 Hz the hour, 3600 × 44100 = 158760000 samples, is the smaller bound. At 384000 Hz the
  // hour is 1382400000 samples. That is above the float file's bound but below the 16-bit one,
  // which holds about twice as many samples at two bytes each.
  EXPECT_EQ(max_render_samples(44100, WavFormat::Float32), 158760000u);
  EXPECT_EQ(max_render_samples(384000, WavFormat::Float32), 1073741807u);
  EXPECT_EQ(max_render_samples(384000, WavFormat::Pcm16), 1382400000u);
}

TEST(RenderLength, RefusedBeforeRenderingPastTheLimit) {
  // Without an end line, the length is the last event's sample plus one plus the tail: an off at 1
  // s at 8000 Hz gives 8000 + 1 + 100 = 8101. An end line sets the length alone, so 5 s gives
  // 40000 and the 2^30 tail is ignored. An event at 18446744073709551615 plus one plus a tail does
  // not fit 64 bits and must be refused, not wrapped.
  struct Case {
    const char* score;
    std::uint64_t tail;
    std::uint32_t rate;
    WavFormat format;
    std::optional<std::uint64_t> length;  // none: refused
  } cases[] = {
      {"0 on 60\n1 off 60\n", 100, 8000, WavFormat::Float32, 8101},
      {"5 end\n0 on 60\n", 1u << 30, 8000, WavFormat::Float32, 40000},
      {"", 0, 44100, WavFormat::Float32, 0},
      {"3600 end\n", 0, 44100, WavFormat::Float32, 158760000},
      {"3600 end\n", 0, 44100, WavFormat::Pcm16, 158760000},
      {"158760000smp end\n", 0, 44100, WavFormat::Float32, 158760000},
      {"158760001smp end\n", 0, 44100, WavFormat::Float32, std::nullopt},
      {"1e9 on 60\n", 88200, 44100, WavFormat::Float32, std::nullopt},
      {"1000000000000smp on 60\n", 0, 44100, WavFormat::Float32, std::nullopt},
      {"18446744073709551615smp on 60\n", 5, 44100, WavFormat::Float32, std::nullopt},
      {"0 on 60\n", 3600ull * 768000, 768000, WavFormat::Float32, std::nullopt},
      {"0 on 60\n", 1073741806, 768000, WavFormat::Float32, 1073741807},
      {"0 on 60\n", 1073741807, 768000, WavFormat::Float32, std::nullopt},
      {"0 on 60\n", 1073741807, 768000, WavFormat::Pcm16, 1073741808},
  };
  // At 768000 Hz the float bound 1073741807 is met by the note's one sample plus a tail of
  // 1073741806. One sample more is refused for float, yet a 16-bit file still holds it.
  for (const auto& c : cases) {
    const Score score = parse_score(c.score, c.rate);
    try {
      const std::uint64_t length = render_length(score, c.tail, c.rate, c.format);
      EXPECT_EQ(std::optional<std::uint64_t>(length), c.length) << c.score << " tail " << c.tail;
    } catch (const RenderTooLong& e) {
      EXPECT_FALSE(c.length.has_value()) << c.score << " tail " << c.tail << ": " << e.what();
    }
  }
}

TEST(RenderLength, ErrorStatesTheLimit) {
  try {
    render_length(parse_score("1e9 on 60\n", 44100.0), 0, 44100, WavFormat::Float32);
    FAIL();
  } catch (const RenderTooLong& e) {
    // 44100000000001 is the note at 1e9 s × 44100 Hz plus one sample; the tail is zero.
    EXPECT_STREQ(e.what(),
                 "render too long: 44100000000001 samples (1000000000.000 s at 44100 Hz); the limit is 158760000 "
                 "samples (3600 s, and no more than the 1073741807 samples of a 4 GiB 32-bit float WAV file)");
  }
}

}  // namespace
}  // namespace tovek::render
