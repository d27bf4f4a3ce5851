/*
 * Identifies the calling thread by its pthread handle, cast to an integer.
 */
#include "tovek/platform/thread_id.hpp"

#include <pthread.h>

namespace tovek::platform {

std::uintptr_t current_thread_id() noexcept { return static_cast<std::uintptr_t>(pthread_self()); }

}  // namespace tovek::platform
