// The bundle installed below a folder whose name is not ASCII, as a user's plug-in folder may be.
#include "plugin_module.hpp"

#include <gtest/gtest.h>

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace Steinberg;

namespace test_host {
namespace {

std::string utf8(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

fs::path fromUtf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

class InstalledCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path module = fromUtf8(bundleModulePath());
    const fs::path bundle = module.parent_path().parent_path().parent_path();
    // Two-, three- and four-byte UTF-8 forms (the last a surrogate pair in UTF-16); a fresh
    // folder, as other builds may run the same test at the same time.
    const auto stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    root = fs::temp_directory_path() / fs::path(u8"tovek-M\u00FCsik \u03A9 \U0001F3B9-");
    root += stamp;
    ASSERT_TRUE(fs::create_directories(root));
    fs::copy(bundle, root / bundle.filename(), fs::copy_options::recursive);
    modulePath = root / bundle.filename() / fs::relative(module, bundle);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root, modulePath;
};

// The module path reaches the description file through UTF-8 on every system.
TEST_F(InstalledCopy, EditorFindsItsDescription) {
  Vst::HostApplication host;
  PluginModule module(utf8(modulePath));
  ASSERT_TRUE(module.ok()) << module.error();
  IPluginFactory* factory = module.factory();
  ASSERT_NE(factory, nullptr);
  PClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  Vst::IComponent* component = nullptr;
  const tresult created = factory->createInstance(info.cid, Vst::IComponent::iid, reinterpret_cast<void**>(&component));
  factory->release();
  ASSERT_EQ(created, kResultOk);
  ASSERT_EQ(component->initialize(&host), kResultOk);
  Vst::IEditController* controller = nullptr;
  ASSERT_EQ(component->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&controller)), kResultOk);

  IPlugView* view = controller->createView(Vst::ViewType::kEditor);
  EXPECT_NE(view, nullptr);
  if (view) view->release();

  controller->release();
  component->terminate();
  component->release();
}

}  // namespace
}  // namespace test_host
