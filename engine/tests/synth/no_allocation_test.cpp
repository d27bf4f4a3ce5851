// Rendering must not touch the heap. This file replaces the global allocation functions of
// the test program with counting ones; they only count while `counting` is on.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

#include "../aspik_handle/plugin_start.hpp"
#include "tovek/engine.h"

namespace {

// Counting is switched on only around the measured loop, so the test framework's setup and the
// handle's start-up may allocate freely.
std::atomic<bool> counting{false};
// Allocations and releases both add to this while counting is on.
std::atomic<long> heap_calls{0};

// align 0: plain allocation.
void* allocate(std::size_t n, std::size_t align = 0) {
  // The call is counted before allocating, so a failed allocation still counts.
  if (counting.load(std::memory_order_relaxed)) heap_calls.fetch_add(1, std::memory_order_relaxed);
  // A zero-size request becomes one byte, so malloc does not return null and make a zero-size new
  // throw.
  if (n == 0) n = 1;
#ifdef _WIN32
  // The Windows C library has no aligned_alloc; its aligned blocks go back through _aligned_free.
  if (align != 0) return _aligned_malloc(n, align);
  return std::malloc(n);
#else
  // Alignment 0 and any alignment up to max_align_t are met by malloc.
  if (align <= alignof(std::max_align_t)) return std::malloc(n);
  // aligned_alloc wants a size that is a multiple of the alignment; for example, 100 bytes at 64
  // round to (100 + 63) / 64 * 64 = 128.
  return std::aligned_alloc(align, (n + align - 1) / align * align);
#endif
}

void release(void* p, bool aligned = false) {
  // Deleting null is not counted.
  if (p != nullptr && counting.load(std::memory_order_relaxed)) heap_calls.fetch_add(1, std::memory_order_relaxed);
#ifdef _WIN32
  if (aligned) return _aligned_free(p);
#endif
  (void)aligned;
  std::free(p);
}

void* allocate_or_throw(std::size_t n, std::size_t align = 0) {
  // operator new must never return null, so a failed allocation throws instead.
  if (void* p = allocate(n, align)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every global form, whether plain, array, nothrow or aligned, goes through the counter; the sized
// deletes ignore the size.
void* operator new(std::size_t n) { return allocate_or_throw(n); }
void* operator new[](std::size_t n) { return allocate_or_throw(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate_or_throw(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate_or_throw(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p, true); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p, true); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p, true); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p, true); }

namespace tovek {
namespace {

TEST(NoAllocation, RenderingNotesAndParameterChangesLeavesTheHeapAlone) {
  SynthHandle h = testing::start_like_the_plugin(48000.0f);
  synth_set_param(h, 13, 0.2);  // noise

  // The handle is started and its first parameter set before counting begins.
  counting = true;
  heap_calls = 0;
  double sum = 0.0;
  for (int block = 0; block < 40; ++block) {
    // Keys cycle through 40 to 63 across the 40 blocks.
    const auto note = static_cast<uint8_t>(40 + block % 24);
    synth_hold_note(h, note, 100);
    synth_set_param(h, 40, 500.0 + 100.0 * block);  // lpf cutoff
    synth_set_param(h, 2, block % 2 ? 20.0 : 0.0);  // hpf cutoff
    if (block == 20) synth_set_param(h, 1, 4.0);    // unison: resets the pool
    if (block == 30) synth_set_param(h, 0, 2.0);    // max poly
    for (int i = 0; i < 480; ++i) sum += synth_render(h);
    // Only every third note is released, so notes pile up beyond the pool and exercise stealing
    // and waiting.
    if (block % 3 == 0) synth_release_note(h, note);
    // Reads go through the counted path too; the sum keeps every output used and is checked for
    // being finite.
    sum += synth_get_param(h, 40);
  }
  counting = false;

  EXPECT_EQ(heap_calls.load(), 0);
  EXPECT_TRUE(std::isfinite(sum));
  synth_destroy(h);
}

}  // namespace
}  // namespace tovek
