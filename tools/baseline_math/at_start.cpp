// Linked into a test program whose tests compare output with exact values: it runs on the C
// library's baseline maths from its start, whether ctest or a person starts it.
#include <cstdlib>  // defines __GLIBC__ with glibc

#include "baseline_math.hpp"

#if defined(__x86_64__) && defined(__GLIBC__)
namespace {

// glibc passes a constructor the program's arguments.
__attribute__((constructor)) void start_on_baseline_math(int, char** argv, char**) {
  tovek::baseline_math::run_on_baseline(argv);
}

}  // namespace
#endif
