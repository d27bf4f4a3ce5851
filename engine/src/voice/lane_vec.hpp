#pragma once
// Doubles of two (SSE2) or four (AVX2) voices side by side, with the IEEE basic operations
// the scalar code uses: each lane gives the bits the scalar operation gives. The AVX2 type
// exists only in the AVX2 kernel's translation unit (voice_lanes_avx2.cpp), inside its AVX2
// region. Everything here has internal linkage, so that code built for AVX2 is never linked
// into the SSE2 path.
#include <emmintrin.h>
#if defined(TOVEK_LANES_AVX2)
#include <immintrin.h>
#endif

namespace tovek {
namespace {

struct F64x2 {
  static constexpr int W = 2;
  struct Mask {
    __m128d m;
    Mask operator&(Mask o) const { return {_mm_and_pd(m, o.m)}; }
    Mask operator|(Mask o) const { return {_mm_or_pd(m, o.m)}; }
    int bits() const { return _mm_movemask_pd(m); }
  };
  static constexpr int ALL = 3;

  __m128d v;

  static F64x2 splat(double x) { return {_mm_set1_pd(x)}; }
  static F64x2 load(const double* p) { return {_mm_loadu_pd(p)}; }
  static F64x2 load_aligned(const double* p) { return {_mm_load_pd(p)}; }
  void store(double* p) const { _mm_storeu_pd(p, v); }
  // One field of each lane's record: f(record) names the field.
  template <typename P, typename F>
  static F64x2 gather(P const* rec, F f) {
    return {_mm_loadh_pd(_mm_load_sd(&f(*rec[0])), &f(*rec[1]))};
  }
  template <typename P, typename F>
  void scatter(P const* rec, F f) const {
    _mm_storel_pd(&f(*rec[0]), v);
    _mm_storeh_pd(&f(*rec[1]), v);
  }

  friend F64x2 operator+(F64x2 a, F64x2 b) { return {_mm_add_pd(a.v, b.v)}; }
  friend F64x2 operator-(F64x2 a, F64x2 b) { return {_mm_sub_pd(a.v, b.v)}; }
  friend F64x2 operator*(F64x2 a, F64x2 b) { return {_mm_mul_pd(a.v, b.v)}; }
  friend F64x2 operator/(F64x2 a, F64x2 b) { return {_mm_div_pd(a.v, b.v)}; }
  friend Mask operator<(F64x2 a, F64x2 b) { return {_mm_cmplt_pd(a.v, b.v)}; }
  friend Mask operator>(F64x2 a, F64x2 b) { return {_mm_cmpgt_pd(a.v, b.v)}; }
  friend Mask operator>=(F64x2 a, F64x2 b) { return {_mm_cmpge_pd(a.v, b.v)}; }
  friend Mask operator==(F64x2 a, F64x2 b) { return {_mm_cmpeq_pd(a.v, b.v)}; }
  friend Mask operator!=(F64x2 a, F64x2 b) { return {_mm_cmpneq_pd(a.v, b.v)}; }
  // m ? a : b per lane.
  static F64x2 select(Mask m, F64x2 a, F64x2 b) { return {_mm_or_pd(_mm_and_pd(m.m, a.v), _mm_andnot_pd(m.m, b.v))}; }
  // a > b ? a : b, b for a NaN: the instruction's rule, which is the scalar expression's.
  static F64x2 max(F64x2 a, F64x2 b) { return {_mm_max_pd(a.v, b.v)}; }
  static F64x2 abs(F64x2 a) { return {_mm_andnot_pd(_mm_set1_pd(-0.0), a.v)}; }
};

#if defined(TOVEK_LANES_AVX2)
struct F64x4 {
  static constexpr int W = 4;
  struct Mask {
    __m256d m;
    Mask operator&(Mask o) const { return {_mm256_and_pd(m, o.m)}; }
    Mask operator|(Mask o) const { return {_mm256_or_pd(m, o.m)}; }
    int bits() const { return _mm256_movemask_pd(m); }
  };
  static constexpr int ALL = 15;

  __m256d v;

  static F64x4 splat(double x) { return {_mm256_set1_pd(x)}; }
  static F64x4 load(const double* p) { return {_mm256_loadu_pd(p)}; }
  static F64x4 load_aligned(const double* p) { return {_mm256_load_pd(p)}; }
  void store(double* p) const { _mm256_storeu_pd(p, v); }
  template <typename P, typename F>
  static F64x4 gather(P const* rec, F f) {
    const __m128d lo = _mm_loadh_pd(_mm_load_sd(&f(*rec[0])), &f(*rec[1]));
    const __m128d hi = _mm_loadh_pd(_mm_load_sd(&f(*rec[2])), &f(*rec[3]));
    return {_mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1)};
  }
  template <typename P, typename F>
  void scatter(P const* rec, F f) const {
    const __m128d lo = _mm256_castpd256_pd128(v);
    const __m128d hi = _mm256_extractf128_pd(v, 1);
    _mm_storel_pd(&f(*rec[0]), lo);
    _mm_storeh_pd(&f(*rec[1]), lo);
    _mm_storel_pd(&f(*rec[2]), hi);
    _mm_storeh_pd(&f(*rec[3]), hi);
  }

  static F64x4 select(Mask m, F64x4 a, F64x4 b) { return {_mm256_blendv_pd(b.v, a.v, m.m)}; }
  static F64x4 max(F64x4 a, F64x4 b) { return {_mm256_max_pd(a.v, b.v)}; }
  static F64x4 abs(F64x4 a) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)}; }
};

// Outside the class, not friends: g++ does not give a friend defined in its class the target of
// the region the class lies in.
inline F64x4 operator+(F64x4 a, F64x4 b) { return {_mm256_add_pd(a.v, b.v)}; }
inline F64x4 operator-(F64x4 a, F64x4 b) { return {_mm256_sub_pd(a.v, b.v)}; }
inline F64x4 operator*(F64x4 a, F64x4 b) { return {_mm256_mul_pd(a.v, b.v)}; }
inline F64x4 operator/(F64x4 a, F64x4 b) { return {_mm256_div_pd(a.v, b.v)}; }
inline F64x4::Mask operator<(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LT_OS)}; }
inline F64x4::Mask operator>(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GT_OS)}; }
inline F64x4::Mask operator>=(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GE_OS)}; }
inline F64x4::Mask operator==(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)}; }
inline F64x4::Mask operator!=(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_NEQ_UQ)}; }
#endif

}  // namespace
}  // namespace tovek
