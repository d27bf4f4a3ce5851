// One round of what a host does when it scans or reloads the module: entry, factory, an
// instance initialised, used if a step is given, and terminated, exit, unload.
#pragma once

#include "plugin_module.hpp"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <functional>

namespace test_host {

inline void loadUseAndUnload(const std::function<void(Steinberg::Vst::IComponent*)>& use = {}) {
  using namespace Steinberg;
  using namespace Steinberg::Vst;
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
  if (use) use(component);
  EXPECT_EQ(component->terminate(), kResultOk);
  component->release();
  factory->release();
}

}  // namespace test_host
