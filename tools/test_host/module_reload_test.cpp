// A host that scans, loads and unloads the module again and again must lose no memory. The
// process runs under LeakSanitizer, which finds what an unloaded module left behind.
#include "module_round.hpp"

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

namespace test_host {
namespace {

TEST(ModuleReload, LoadingAndUnloadingTheModuleRepeatedlyLosesNoMemory) {
  for (int round = 0; round < 4; ++round) {
    loadUseAndUnload();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
}

}  // namespace
}  // namespace test_host
