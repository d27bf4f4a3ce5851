// Built for AVX2 as a whole, as the kernel's file once was: the two faults the scan of the
// engine's objects must name.
namespace avx2_fixture {

// A shared header's inline function, emitted here (as any odr-used one is when not inlined):
// AVX2 code that the linker may choose for every caller.
[[gnu::used]] inline double half(const double* x) { return x[0] * 0.5; }

// Named as the kernel, but not local to its object.
double F64x4_scale(double x) { return x * 3.0; }

}  // namespace avx2_fixture
