// Which thread is running, cheaply enough for the audio thread to ask.
#pragma once

#include <cstdint>

namespace tovek::platform {

// A number that tells the calling thread apart from every other running thread; never 0.
// It neither allocates nor locks on any system: std::this_thread::get_id does both, on a
// host's thread, the first time it is asked there on Windows.
std::uintptr_t current_thread_id() noexcept;

}  // namespace tovek::platform
