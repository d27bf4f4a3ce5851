// A host that scans, loads and unloads the module again and again must not lose, each time, what
// the module keeps for its life. It allocates from the C run-time's heap (msvcrt), which this
// process shares: what that heap holds after the rounds, against before them, is what the
// unloaded modules left behind.
#include "heap_win32.hpp"
#include "module_round.hpp"

#include <gtest/gtest.h>

#include <cstddef>

namespace test_host {
namespace {

TEST(ModuleReload, LoadingAndUnloadingTheModuleRepeatedlyLosesNoMemory) {
  // The first round also loads system DLLs that stay with the process.
  loadUseAndUnload();
  if (HasFatalFailure()) return;
  const std::ptrdiff_t before = heapInUse();
  constexpr int rounds = 8;
  for (int round = 0; round < rounds; ++round) {
    loadUseAndUnload();
    if (HasFatalFailure()) return;
  }
  // The module's own copy of the threading library keeps, past unload, a record of the host
  // thread that entered it (under 1 KiB, and out of the module's reach).
  const std::ptrdiff_t lostPerRound = (heapInUse() - before) / rounds;
  EXPECT_LT(lostPerRound, 1024) << "bytes left in the heap by each load and unload";
}

}  // namespace
}  // namespace test_host
