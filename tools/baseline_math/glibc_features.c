/* glibc's own view of the processor, which GLIBC_TUNABLES can narrow: the features by which it
   picks a variant of its maths functions other than the baseline one (AVX alone picks an AVX
   build of sin, cos and tan). C, as glibc's header is written for C. */
#include <stdlib.h> /* defines __GLIBC__ with glibc */

#if defined(__x86_64__) && defined(__GLIBC__)
#include <sys/platform/x86.h>

int tovek_glibc_math_beyond_baseline(void) {
  return CPU_FEATURE_ACTIVE(FMA) || CPU_FEATURE_ACTIVE(FMA4) || CPU_FEATURE_ACTIVE(AVX2) || CPU_FEATURE_ACTIVE(AVX);
}
#endif
