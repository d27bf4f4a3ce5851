/*
 * Passes log records to one process-wide sink function with an opaque context, and keeps the
 * sink's level in the atomic detail::max_level.
 */
#include "quorlin_dsp/util/log.hpp"

namespace quorlin_dsp::log {

namespace detail {
std::atomic<int> max_level{0};
}

namespace {
Sink g_sink = nullptr;
void* g_context = nullptr;
}  // namespace

void set_sink(Sink sink, void* context, Level level) {
  // The level is cleared before the pointers change and set again only after them, and a null sink
  // leaves it at 0.
  detail::max_level.store(0, std::memory_order_relaxed);
  g_sink = sink;
  g_context = context;
  if (sink != nullptr) detail::max_level.store(static_cast<int>(level), std::memory_order_relaxed);
}

void write(Level level, std::string_view target, std::string_view text) {
  if (g_sink != nullptr && enabled(level)) g_sink(g_context, level, target, text);
}

const char* level_name(Level level) {
  switch (level) {
    case Level::Error: return "ERROR";
    case Level::Warn: return "WARN";
    case Level::Info: return "INFO";
    case Level::Debug: return "DEBUG";
    case Level::Trace: return "TRACE";
    case Level::Off: break;
  }
  return "OFF";
}

}  // namespace quorlin_dsp::log
