/*
 * Ends the process on unrecoverable errors: fatal passes the message to a handler installed with
 * set_fatal_handler, or else writes it to stderr, and aborts either way. The two helpers build the
 * not-implemented and index-out-of-bounds messages.
 */
#include "quorlin_dsp/util/fatal.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace quorlin_dsp {
namespace {
std::atomic<FatalHandler> g_handler{nullptr};
}

// Returns the previous handler so a caller can put it back later.
FatalHandler set_fatal_handler(FatalHandler handler) { return g_handler.exchange(handler); }

void fatal(const std::string& message) {
  if (FatalHandler handler = g_handler.load()) {
    handler(message);
  } else {
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  std::abort();
}

void fatal_not_implemented(std::string_view what) { fatal("not implemented: " + std::string(what)); }

void fatal_index_out_of_bounds(std::size_t len, std::size_t index) {
  fatal("index out of bounds: the len is " + std::to_string(len) + " but the index is " + std::to_string(index));
}

}  // namespace quorlin_dsp
