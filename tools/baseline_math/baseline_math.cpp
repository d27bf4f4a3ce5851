/*
 * Keeps a glibc x86-64 process on the C library's baseline maths by restarting it with the
 * tunable. Other builds report themselves active and do nothing.
 */
#include "baseline_math.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__x86_64__) && defined(__GLIBC__)
#include <unistd.h>
#define TOVEK_GLIBC_X86_64 1
extern "C" int tovek_glibc_math_beyond_baseline(void);  // glibc_features.c
#endif

namespace tovek::baseline_math {

#ifdef TOVEK_GLIBC_X86_64

bool active() { return tovek_glibc_math_beyond_baseline() == 0; }

void run_on_baseline(char** argv) {
  if (active()) return;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  // The tunable is already set yet other variants are still in use, so starting again would only
  // loop.
  if (tunables != nullptr && std::strstr(tunables, kTunable) != nullptr) {
    std::fprintf(stderr, "the C library ignored GLIBC_TUNABLES=%s: its baseline maths is not in use\n", tunables);
    std::_Exit(2);
  }
  // Appends to existing tunables after a colon, or uses kTunable alone when the variable is unset
  // or empty.
  const std::string value =
      tunables != nullptr && *tunables != '\0' ? std::string(tunables) + ":" + kTunable : kTunable;
  // execv returns only on failure; /proc/self/exe starts this same program again.
  if (setenv("GLIBC_TUNABLES", value.c_str(), 1) == 0) execv("/proc/self/exe", argv);
  std::perror("starting again on the C library's baseline maths");
  std::_Exit(2);
}

#else

bool active() { return true; }
void run_on_baseline(char**) {}

#endif

}  // namespace tovek::baseline_math
