#include "tovek/platform/thread_id.hpp"

#include <windows.h>

namespace tovek::platform {

std::uintptr_t current_thread_id() noexcept { return GetCurrentThreadId(); }

}  // namespace tovek::platform
