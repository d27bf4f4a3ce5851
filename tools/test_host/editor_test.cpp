// The editor the plug-in offers a host.
#include <gtest/gtest.h>

#include "plugin_instance.hpp"
#include "pluginterfaces/gui/iplugview.h"

using namespace Steinberg;

TEST(Editor, OnlyTheEditorViewTypeAfterInitialisation) {
  test_host::PluginInstance instance;
  ASSERT_TRUE(instance.created());
  EXPECT_EQ(instance.controller->createView(Vst::ViewType::kEditor), nullptr);  // before initialise
  ASSERT_EQ(instance.initialize(), kResultOk);
  for (const char* name : {"Editor", "EDITOR", "editor ", ""}) {
    EXPECT_EQ(instance.controller->createView(name), nullptr) << name;
  }
  EXPECT_EQ(instance.controller->createView(nullptr), nullptr);
}

TEST(Editor, ViewIsSizedByTheLoadedDescription) {
  test_host::PluginInstance instance;
  ASSERT_EQ(instance.initialize(), kResultOk);
  IPlugView* view = instance.controller->createView(Vst::ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  ViewRect size;
  ASSERT_EQ(view->getSize(&size), kResultOk);
  // The "Editor" template's size in the bundle's PluginGUI.uidesc, at the "normal" zoom.
  EXPECT_EQ(size.getWidth(), 1100);
  EXPECT_EQ(size.getHeight(), 490);
  // Linux hosts embed the editor in an X11 window, Windows hosts in an HWND; no other window type
  // opens it.
#if defined(__linux__)
  const FIDString drawn = kPlatformTypeX11EmbedWindowID;
#elif defined(_WIN32)
  const FIDString drawn = kPlatformTypeHWND;
#else
  const FIDString drawn = nullptr;
#endif
  for (FIDString type : {kPlatformTypeHWND, kPlatformTypeX11EmbedWindowID, kPlatformTypeNSView}) {
    EXPECT_EQ(view->isPlatformTypeSupported(type), type == drawn ? kResultTrue : kResultFalse) << type;
    EXPECT_EQ(view->attached(nullptr, type), kResultFalse) << type;  // no parent window
  }
  EXPECT_EQ(view->release(), 0u);
}
