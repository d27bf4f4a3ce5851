// The lane kernel for four voices at once, built for AVX2 (no FMA: the products and sums stay
// separately rounded); it runs only where the processor has AVX2.
//
// The file itself is built for the baseline: only the kernel's own code, which has internal
// linkage, is built for AVX2, by the target region below. An inline function of a shared
// header or a template of the standard library that the kernel calls may be emitted here as a
// copy the linker can choose for every caller, so it must stay baseline code: every other
// header the kernel needs is included before the region, which holds the kernel's two alone.
#include "voice/voice_lanes.hpp"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#include <bit>
#include <cstdint>

#define TOVEK_LANES_AVX2 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#include "voice/lane_vec.hpp"
#include "voice/voice_lanes_kernel.hpp"
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace tovek {
// Baseline code, outside the region: it only names the kernel.
LaneKernelInfo lane_kernel_avx2() { return {&LaneKernelOf<F64x4>::render, F64x4::W, "AVX2"}; }
}  // namespace tovek

#else

namespace tovek {
LaneKernelInfo lane_kernel_avx2() { return {nullptr, 1, "none"}; }
}  // namespace tovek

#endif
