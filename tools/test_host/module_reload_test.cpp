// A host that scans, loads and unloads the module again and again must lose no memory. The
// process runs under LeakSanitizer, which finds what an unloaded module left behind.
#include "plugin_module.hpp"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

// One load: entry, factory, an instance initialised and terminated, exit, unload.
void loadUseAndUnload() {
  PluginModule module;
  ASSERT_TRUE(module.ok()) << module.error();
  IPluginFactory* factory = module.factory();
  ASSERT_NE(factory, nullptr);
  PClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  IComponent* component = nullptr;
  ASSERT_EQ(factory->createInstance(info.cid, IComponent::iid, reinterpret_cast<void**>(&component)), kResultOk);
  HostApplication host;
  EXPECT_EQ(component->initialize(&host), kResultOk);
  EXPECT_EQ(component->terminate(), kResultOk);
  component->release();
  factory->release();
}

TEST(ModuleReload, LoadingAndUnloadingTheModuleRepeatedlyLosesNoMemory) {
  for (int round = 0; round < 4; ++round) {
    loadUseAndUnload();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
}

}  // namespace
}  // namespace test_host
