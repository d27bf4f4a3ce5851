// The lane kernel for four voices at once. This file alone is built for AVX2 (no FMA: the
// products and sums stay separately rounded); it runs only where the processor has AVX2.
#include "voice/voice_lanes.hpp"

#if defined(__AVX2__)
#include "voice/voice_lanes_kernel.hpp"

namespace tovek {
LaneKernelInfo lane_kernel_avx2() { return {&LaneKernelOf<F64x4>::render, F64x4::W, "AVX2"}; }
}  // namespace tovek

#else

namespace tovek {
LaneKernelInfo lane_kernel_avx2() { return {nullptr, 1, "none"}; }
}  // namespace tovek

#endif
