#pragma once

#include "plugin_instance.hpp"

#include <gtest/gtest.h>

namespace test_host {

// An initialised instance, set up and active at 48 kHz with a stereo output, 512-sample blocks.
class PlayingPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plugin.created());
    ASSERT_EQ(plugin.initialize(), Steinberg::kResultOk);
    ASSERT_TRUE(plugin.start(48000.0, 512));
  }
  PluginInstance plugin;
};

}  // namespace test_host
