// What the C run-time's heap (msvcrt) holds. The module and this process allocate from the same
// heap, so a change in it around a call shows what the call kept.
#pragma once

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

namespace test_host {

// Bytes in the blocks the C run-time heap has handed out and not had back.
inline std::ptrdiff_t heapInUse() {
  _HEAPINFO block{};
  std::ptrdiff_t used = 0;
  int status;
  while ((status = _heapwalk(&block)) == _HEAPOK) {
    if (block._useflag == _USEDENTRY) used += static_cast<std::ptrdiff_t>(block._size);
  }
  EXPECT_EQ(status, _HEAPEND) << "the heap walk stopped early";
  return used;
}

}  // namespace test_host
