// The editor on the plug-in itself, in process: the kit's wrapper, its core and its connector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_support.hpp"
#include "kit/pluginbase.h"
#include "kit/vst3plugin.h"
#include "plugineditor.h"

using namespace Steinberg;
using namespace editor_test;

namespace {
struct PluginWithEditor : ::testing::Test {
  VST3Plugin* plugin = new VST3Plugin;
  PluginEditor* editor = nullptr;

  void SetUp() override {
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    editor = new PluginEditor(TOVEK_UIDESC_PATH, plugin->getPluginCore(), plugin->getGuiPluginConnector(),
                              plugin->getPluginHostConnector(), plugin);
  }
  void TearDown() override {
    editor->release();
    plugin->terminate();
    plugin->release();
  }
  PluginBase* core() const { return plugin->getPluginCore(); }
  VSTGUI::CControl* control(int32_t tag) const { return editor->getGUI()->findTagBinding(tag)->getControls().front(); }
};
}  // namespace

TEST_F(PluginWithEditor, ViewTakesTheDescriptionsSizeAndOpensOnThePluginsValues) {
  ViewRect size;
  ASSERT_EQ(editor->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), 1100);
  EXPECT_EQ(size.getHeight(), 490);
  EXPECT_EQ(editor->isPlatformTypeSupported(kPlatformTypeNSView), kResultFalse);  // no system here has it

  plugin->setParamNormalized(3, 0.25);  // master volume
  ASSERT_TRUE(editor->openEditor(nullptr));
  EXPECT_FLOAT_EQ(control(3)->getValueNormalized(), 0.25f);
  EXPECT_EQ(editor->getGUI()->findParameter(0)->getValue(), 6.0);  // max poly
}

TEST_F(PluginWithEditor, ControlsAndTheHostMeetThroughTheCore) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  VSTGUI::CControl* volume = control(3);
  volume->setValueNormalized(0.75f);
  volume->valueChanged();
  EXPECT_DOUBLE_EQ(core()->parameterValue(3), 0.75);
  EXPECT_DOUBLE_EQ(plugin->getParamNormalized(3), 0.75);

  plugin->setParamNormalized(3, 0.5);  // automation on the controller side
  editor->getGUI()->getTimer().fire();
  EXPECT_FLOAT_EQ(volume->getValueNormalized(), 0.5f);
}

TEST_F(PluginWithEditor, AltClickGivesTheReleaseTimeItsActualDefault) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  for (int32_t release : {50, 54}) {
    plugin->setParamNormalized(static_cast<Vst::ParamID>(release), 0.5);
    ASSERT_GT(core()->parameterValue(release), 0.001);
    VSTGUI::CControl* slider = control(release);
    EXPECT_EQ(mouseDown(editor->getGUI()->getFrame(), centreOf(*slider), VSTGUI::kLButton | VSTGUI::kAlt),
              VSTGUI::kMouseEventHandled);
    EXPECT_EQ(core()->parameterValue(release), 0.0) << release;
    EXPECT_EQ(slider->getValueNormalized(), 0.0f);
  }
}

TEST_F(PluginWithEditor, ADragIsOneGestureForTheHost) {
  struct Handler : Vst::IComponentHandler {
    std::vector<std::string> edits;
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
      *obj = nullptr;
      return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API beginEdit(Vst::ParamID id) override { return log("begin", id); }
    tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue) override { return log("perform", id); }
    tresult PLUGIN_API endEdit(Vst::ParamID id) override { return log("end", id); }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
    tresult log(const char* what, Vst::ParamID id) {
      edits.push_back(std::string(what) + " " + std::to_string(id));
      return kResultOk;
    }
  } handler;
  ASSERT_EQ(plugin->setComponentHandler(&handler), kResultTrue);
  ASSERT_TRUE(editor->openEditor(nullptr));
  VSTGUI::CFrame* frame = editor->getGUI()->getFrame();
  const VSTGUI::CPoint start = centreOf(*control(3));  // master volume, a knob
  mouseDown(frame, start, VSTGUI::kLButton);
  for (int step = 1; step <= 3; ++step) mouseMoved(frame, {start.x, start.y - 10.0 * step}, VSTGUI::kLButton);
  mouseUp(frame, {start.x, start.y - 30.0}, VSTGUI::kLButton);
  EXPECT_EQ(handler.edits, (std::vector<std::string>{"begin 3", "perform 3", "perform 3", "perform 3", "end 3"}));
  EXPECT_FLOAT_EQ(static_cast<float>(core()->parameterValue(3)), 0.65f);
  plugin->setComponentHandler(nullptr);
}

TEST_F(PluginWithEditor, EveryControlHoldsTheStepsOfItsHostParameter) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  for (int32 i = 0; i < plugin->getParameterCount(); ++i) {
    Vst::ParameterInfo info{};
    ASSERT_EQ(plugin->getParameterInfo(i, info), kResultOk);
    const TagBinding* binding = editor->getGUI()->findTagBinding(static_cast<int32_t>(info.id));
    if (!binding) continue;
    for (const VSTGUI::CControl* c : binding->getControls()) EXPECT_EQ(c->getStepCount(), info.stepCount) << info.id;
  }
  EXPECT_EQ(control(0)->getStepCount(), 15);  // max poly, 1 to 16
}

TEST_F(PluginWithEditor, TheWheelGivesMaxPolyOneVoiceANotchAndTheEditorOpensOnIt) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  VSTGUI::CControl* poly = control(0);
  for (double voices : {7.0, 8.0, 9.0, 10.0}) {
    EXPECT_TRUE(editor->getGUI()->getFrame()->onMouseWheel(centreOf(*poly), 1.0f, 0));
    const double normalized = plugin->plainParamToNormalized(0, voices);
    EXPECT_EQ(core()->parameterValue(0), voices);
    EXPECT_EQ(plugin->getParamNormalized(0), normalized);
    EXPECT_EQ(poly->getValueNormalized(), static_cast<float>(normalized)) << voices;
  }
  // Opened again on the plug-in's value, the knob is where it was.
  const float shown = poly->getValueNormalized();
  editor->getGUI()->close();
  ASSERT_TRUE(editor->openEditor(nullptr));
  EXPECT_EQ(control(0)->getValueNormalized(), shown);
}

TEST(PluginWithoutDescription, EditorRequestGivesNoView) {
  // Here the module is the test program, beside which no bundle holds a description.
  VST3Plugin* plugin = new VST3Plugin;
  ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
  EXPECT_EQ(plugin->createView(Vst::ViewType::kEditor), nullptr);
  plugin->terminate();
  plugin->release();
}

struct SizeCase {
  const char* size;  // the "Editor" template's, none for a template without one
  int32 width;
  int32 height;
};

TEST(PluginEditorSize, ATemplateSizeNoWindowCanTakeGivesTheFallbackSize) {
  const SizeCase cases[] = {
      {"640, 480", 640, 480},       {"16384, 1", 16384, 1},   {nullptr, 400, 200},     {"nan, 1e300", 400, 200},
      {"5000000000, -3", 400, 200}, {"inf, 300", 400, 200},   {"-640, 480", 400, 200}, {"0, 300", 400, 200},
      {"0.5, 0.5", 400, 200},       {"16385, 480", 400, 200}, {"640", 400, 200},       {"wide, tall", 400, 200},
  };
  VST3Plugin* plugin = new VST3Plugin;
  ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.size ? c.size : "no size");
    const std::string size = c.size ? std::string(" size=\"") + c.size + "\"" : "";
    const std::string path =
        writeTempFile("size.uidesc", "<vstgui-ui-description version=\"1\"><template name=\"Editor\"" + size +
                                         "/></vstgui-ui-description>");
    auto* editor = new PluginEditor(path.c_str(), plugin->getPluginCore(), plugin->getGuiPluginConnector(),
                                    plugin->getPluginHostConnector(), plugin);
    ViewRect rect;
    ASSERT_EQ(editor->getSize(&rect), kResultOk);
    EXPECT_EQ(rect.getWidth(), c.width);
    EXPECT_EQ(rect.getHeight(), c.height);
    ASSERT_TRUE(editor->openEditor(nullptr));  // the frame is built from the template
    ASSERT_EQ(editor->getSize(&rect), kResultOk);
    EXPECT_EQ(rect.getWidth(), c.width);
    EXPECT_EQ(rect.getHeight(), c.height);
    editor->release();
  }
  plugin->terminate();
  plugin->release();
}
