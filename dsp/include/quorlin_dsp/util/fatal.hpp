#pragma once
// Fatal stops: reached only when a caller breaks a precondition (an index out of range, a
// value of the wrong kind), never by host data. The message goes to the installed handler,
// or to stderr, and the process aborts.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorlin_dsp {

// A handler may throw (tests do) but must not return; if it returns, the process aborts.
using FatalHandler = void (*)(const std::string& message);

// Installs a handler and returns the previous one; nullptr restores the default.
FatalHandler set_fatal_handler(FatalHandler handler);

[[noreturn]] void fatal(const std::string& message);

// "not implemented: " + what
[[noreturn]] void fatal_not_implemented(std::string_view what);

// "index out of bounds: the len is <len> but the index is <index>"
[[noreturn]] void fatal_index_out_of_bounds(std::size_t len, std::size_t index);

}  // namespace quorlin_dsp
