#pragma once
// Logging facade: records with a level, a target and a text. No sink is attached and the
// level is off by default, so a log site costs one relaxed load and formats nothing.
#include <atomic>
#include <string_view>

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp::log {

enum class Level : int { Off = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

using Sink = void (*)(void* context, Level level, std::string_view target, std::string_view text);

namespace detail {
extern std::atomic<int> max_level;
}

inline bool enabled(Level level) {
  return level != Level::Off && static_cast<int>(level) <= detail::max_level.load(std::memory_order_relaxed);
}

// Attaches a sink that receives every record up to max_level; a null sink turns logging off.
// Not for the audio thread: callers attach and detach while the engine is idle.
void set_sink(Sink sink, void* context, Level max_level);

void write(Level level, std::string_view target, std::string_view text);

const char* level_name(Level level);

}  // namespace quorlin_dsp::log

// Formats its text only when the level is admitted.
#define QDSP_LOG(level, target, ...)                                                      \
  do {                                                                                    \
    if (::quorlin_dsp::log::enabled(level)) {                                             \
      ::quorlin_dsp::log::write(level, target, ::quorlin_dsp::text::concat(__VA_ARGS__)); \
    }                                                                                     \
  } while (0)

#define QDSP_INFO(target, ...) QDSP_LOG(::quorlin_dsp::log::Level::Info, target, __VA_ARGS__)
#define QDSP_WARN(target, ...) QDSP_LOG(::quorlin_dsp::log::Level::Warn, target, __VA_ARGS__)
