#pragma once
// How many samples a render lasts, and the longest render the tool makes.
#include <cstdint>
#include <stdexcept>

#include "score.hpp"
#include "wav.hpp"

namespace tovek::render {

// The longest render: an hour at the chosen rate, and never more than one WAV file holds.
inline constexpr std::uint64_t MAX_RENDER_SECONDS = 3600;
std::uint64_t max_render_samples(std::uint32_t sample_rate, WavFormat format);

struct RenderTooLong : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Up to the score's "end" line, else past its last event by tail_samples. Throws RenderTooLong,
// whose text states the limit, past max_render_samples: before anything is rendered.
std::uint64_t render_length(const Score& score, std::uint64_t tail_samples, std::uint32_t sample_rate,
                            WavFormat format);

}  // namespace tovek::render
