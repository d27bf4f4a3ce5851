/*
 * Decides how many samples a render lasts and refuses, before anything is rendered, a length
 * beyond an hour at the rate or beyond the samples a WAV file of the format can hold.
 */
#include "render_length.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace tovek::render {

std::uint64_t max_render_samples(std::uint32_t sample_rate, WavFormat format) {
  // 3600 seconds at 48000 Hz gives 172,800,000 samples, unless the WAV format holds fewer.
  return std::min(MAX_RENDER_SECONDS * sample_rate, max_wav_samples(format));
}

std::uint64_t render_length(const Score& score, std::uint64_t tail_samples, std::uint32_t sample_rate,
                            WavFormat format) {
  std::uint64_t length = 0;
  if (score.end) {
    length = *score.end;
  } else {
    const std::uint64_t last = score.last_event_end();
    // room caps the tail so that the sum cannot wrap; an oversized tail then fails the limit check
    // instead of giving a short render.
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - last;
    length = last + std::min(tail_samples, room);
  }
  const std::uint64_t limit = max_render_samples(sample_rate, format);
  // An explicit end is checked against the same limit, and an end at 0 gives an empty render.
  if (length <= limit) return length;

  // snprintf truncates rather than overflows if the message ever outgrows 320 bytes.
  char text[320];
  std::snprintf(text, sizeof text,
                "render too long: %llu samples (%.3f s at %u Hz); the limit is %llu samples (%llu s, and no more "
                "than the %llu samples of a 4 GiB %s WAV file)",
                static_cast<unsigned long long>(length), static_cast<double>(length) / sample_rate, sample_rate,
                static_cast<unsigned long long>(limit), static_cast<unsigned long long>(MAX_RENDER_SECONDS),
                static_cast<unsigned long long>(max_wav_samples(format)),
                format == WavFormat::Float32 ? "32-bit float" : "16-bit PCM");
  throw RenderTooLong(text);
}

}  // namespace tovek::render
