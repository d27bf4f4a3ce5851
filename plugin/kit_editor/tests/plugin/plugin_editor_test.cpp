// The editor on the plug-in itself, in process: the kit's wrapper, its core and its connector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_support.hpp"
#include "kit/pluginbase.h"
#include "kit/pluginparameter.h"
#include "kit/vst3plugin.h"
#include "plugineditor.h"

using namespace Steinberg;
using namespace editor_test;

namespace {
// The host's side of the edits: "begin 3", "perform 3", "end 3", with the values performed.
struct RecordingHandler : Vst::IComponentHandler {
  // edits logs every call as "verb id" in call order; performed holds only the values passed to
  // performEdit.
  std::vector<std::string> edits;
  std::vector<double> performed;
  // No interfaces are offered. The reference count is a constant because the handler lives as a
  // test's local or member and is never freed through its count.
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }
  tresult PLUGIN_API beginEdit(Vst::ParamID id) override { return log("begin", id); }
  tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue value) override {
    performed.push_back(value);
    return log("perform", id);
  }
  tresult PLUGIN_API endEdit(Vst::ParamID id) override { return log("end", id); }
  tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
  tresult log(const char* what, Vst::ParamID id) {
    edits.push_back(std::string(what) + " " + std::to_string(id));
    return kResultOk;
  }
  void clear() {
    edits.clear();
    performed.clear();
  }
};

// Creates and initializes a plug-in, then builds an editor on its core, its two connectors and the
// plug-in itself. TearDown releases the editor before terminating and releasing the plug-in.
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
  // Returns the first control bound to the tag. The tag must be bound to at least one control.
  VSTGUI::CControl* control(int32_t tag) const { return editor->getGUI()->findTagBinding(tag)->getControls().front(); }
};
}  // namespace

TEST_F(PluginWithEditor, ViewTakesTheDescriptionsSizeAndOpensOnThePluginsValues) {
  ViewRect size;
  ASSERT_EQ(editor->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), 1100);
  EXPECT_EQ(size.getHeight(), 490);
  EXPECT_EQ(editor->isPlatformTypeSupported(kPlatformTypeNSView), kResultFalse);  // no system here has it

  // Set before opening, so the test checks that the editor reads the plug-in's values when it
  // opens.
  plugin->setParamNormalized(3, 0.25);  // master volume
  ASSERT_TRUE(editor->openEditor(nullptr));
  EXPECT_FLOAT_EQ(control(3)->getValueNormalized(), 0.25f);
  EXPECT_EQ(editor->getGUI()->findParameter(0)->getValue(), 6.0);  // max poly
}

TEST_F(PluginWithEditor, ControlsAndTheHostMeetThroughTheCore) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  VSTGUI::CControl* volume = control(3);
  // Setting the value alone notifies no one. valueChanged() passes it to the editor, which must
  // write it both to the core and to the host's parameter.
  volume->setValueNormalized(0.75f);
  volume->valueChanged();
  EXPECT_DOUBLE_EQ(core()->parameterValue(3), 0.75);
  EXPECT_DOUBLE_EQ(plugin->getParamNormalized(3), 0.75);

  plugin->setParamNormalized(3, 0.5);  // automation on the controller side
  // A value the host side sets reaches the control only on a tick of the editor's timer; firing
  // the timer here makes that tick happen now.
  editor->getGUI()->getTimer().fire();
  EXPECT_FLOAT_EQ(volume->getValueNormalized(), 0.5f);
}

TEST_F(PluginWithEditor, AltClickGivesTheReleaseTimeItsActualDefault) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  // Normalized 0.5 puts each release value above 0.001, so the Alt-click must visibly move it back
  // to its default 0.
  for (int32_t release : {50, 54}) {
    plugin->setParamNormalized(static_cast<Vst::ParamID>(release), 0.5);
    ASSERT_GT(core()->parameterValue(release), 0.001);
    VSTGUI::CControl* slider = control(release);
    EXPECT_EQ(mouseDown(editor->getGUI()->getFrame(), centreOf(*slider), VSTGUI::kLButton | VSTGUI::kAlt),
              VSTGUI::kMouseEventHandled);
    EXPECT_EQ(core()->parameterValue(release), 0.0) << release;
    // So does the host's copy, which it passes on to the processor.
    EXPECT_EQ(plugin->normalizedParamToPlain(release, plugin->getParamNormalized(release)), 0.0) << release;
    EXPECT_EQ(slider->getValueNormalized(), 0.0f);
  }
}

TEST_F(PluginWithEditor, ADragIsOneGestureForTheHost) {
  RecordingHandler handler;
  ASSERT_EQ(plugin->setComponentHandler(&handler), kResultTrue);
  ASSERT_TRUE(editor->openEditor(nullptr));
  VSTGUI::CFrame* frame = editor->getGUI()->getFrame();
  const VSTGUI::CPoint start = centreOf(*control(3));  // master volume, a knob
  // The press itself performs nothing. The three moves of 10 points upward must each give one
  // perform, and the release closes the gesture.
  mouseDown(frame, start, VSTGUI::kLButton);
  for (int step = 1; step <= 3; ++step) mouseMoved(frame, {start.x, start.y - 10.0 * step}, VSTGUI::kLButton);
  mouseUp(frame, {start.x, start.y - 30.0}, VSTGUI::kLButton);
  EXPECT_EQ(handler.edits, (std::vector<std::string>{"begin 3", "perform 3", "perform 3", "perform 3", "end 3"}));
  EXPECT_FLOAT_EQ(static_cast<float>(core()->parameterValue(3)), 0.65f);
  // Detached before the local handler goes out of scope, so the plug-in is left holding no pointer
  // to it.
  plugin->setComponentHandler(nullptr);
}

// Each kind of control the editor may have, twice for max poly (the second is held in a drag).
const char* const kEveryKindOfControl = R"(<vstgui-ui-description version="1">
  <control-tags>
    <control-tag name="MaxPoly" tag="0"/><control-tag name="Volume" tag="3"/><control-tag name="Cutoff" tag="40"/>
    <control-tag name="Release" tag="50"/><control-tag name="ScaleGui" tag="131077"/>
    <control-tag name="Hovered" tag="132001"/><control-tag name="Selector" tag="132002"/>
    <control-tag name="Preset" tag="0x20004"/>
  </control-tags>
  <template name="Editor" size="400, 200">
    <view class="CKnob" origin="10, 10" size="30, 30" control-tag="MaxPoly"/>
    <view class="CKnob" origin="50, 10" size="30, 30" control-tag="Volume"/>
    <view class="CKnob" origin="90, 10" size="30, 30" control-tag="Cutoff"/>
    <view class="CVerticalSlider" origin="130, 10" size="20, 80" control-tag="Release"/>
    <view class="CKnob" origin="170, 10" size="30, 30" control-tag="ScaleGui"/>
    <view class="CVerticalSwitch" origin="210, 10" size="20, 80" control-tag="Selector"/>
    <view class="COnOffButton" origin="250, 10" size="20, 20" control-tag="Preset"/>
    <view class="CTextLabel" origin="10, 150" size="380, 30" control-tag="Hovered"/>
    <view class="CKnob" origin="10, 100" size="30, 30" control-tag="MaxPoly"/>
  </template>
</vstgui-ui-description>)";

// The same editor on the plug-in, opened on a description of its own.
struct PluginWithOwnEditor : PluginWithEditor {
  // The base SetUp builds an editor on the shipped file. That editor is released and replaced by
  // one on the written description, and the handler is attached before opening so it records from
  // the start.
  void SetUp() override {
    PluginWithEditor::SetUp();
    editor->release();
    const std::string path = writeTempFile("every-kind.uidesc", kEveryKindOfControl);
    editor = new PluginEditor(path.c_str(), plugin->getPluginCore(), plugin->getGuiPluginConnector(),
                              plugin->getPluginHostConnector(), plugin);
    ASSERT_EQ(plugin->setComponentHandler(&handler), kResultTrue);
    ASSERT_TRUE(editor->openEditor(nullptr));
  }
  void TearDown() override {
    // The handler is detached before the base TearDown, while the member handler still exists.
    plugin->setComponentHandler(nullptr);
    PluginWithEditor::TearDown();
  }
  VSTGUI::CMouseEventResult altClick(int32_t tag) {
    return mouseDown(editor->getGUI()->getFrame(), centreOf(*control(tag)), VSTGUI::kLButton | VSTGUI::kAlt);
  }
  RecordingHandler handler;
};

TEST_F(PluginWithOwnEditor, AltClickIsOneEditTheHostRecords) {
  struct Case {
    const char* what;
    int32_t tag;
    bool edit;  // the host is told; else nothing reaches it
  };
  // Each case with edit true is a parameter the host knows. For the editor-only switch and the
  // hovered label, the Alt-click is handled but the handler must stay empty.
  const Case cases[] = {
      {"max poly, whole voices", 0, true},
      {"master volume, linear", 3, true},
      {"cutoff, anti-logarithmic", 40, true},
      {"release time, default 0, below the engine table's minimum", 50, true},
      {"Scale GUI", PluginGUI::kScaleGuiId, true},
      {"modulation source selector", lpfCutoffModSelectorId, true},
      {"editor-only switch", PluginGUI::kPresetId, false},
      {"hovered-parameter label, which the host may not set", PluginGUI::kHoveredParamId, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto id = static_cast<Vst::ParamID>(c.tag);
    const PluginParameter* parameter = core()->parameterById(c.tag);
    if (c.edit) {
      ASSERT_TRUE(parameter);
      // Normalized 0.9 moves the value off its default so the reset can be seen. The assertion
      // below stops a default that sits there from passing unnoticed.
      plugin->setParamNormalized(id, 0.9);  // the host moved it
      ASSERT_NE(core()->parameterValue(c.tag), parameter->getDefaultValue());
    }
    handler.clear();
    EXPECT_EQ(altClick(c.tag), VSTGUI::kMouseEventHandled);
    if (!c.edit) {
      EXPECT_TRUE(handler.edits.empty());
      continue;
    }
    const std::string tag = std::to_string(c.tag);
    EXPECT_EQ(handler.edits, (std::vector<std::string>{"begin " + tag, "perform " + tag, "end " + tag}));
    // The default the host's parameter gives, which the host passes on to the processor: it
    // must mean the default itself there too.
    const double hostDefault = plugin->getParameterObject(id)->getInfo().defaultNormalizedValue;
    EXPECT_EQ(handler.performed, std::vector<double>{hostDefault});
    EXPECT_EQ(plugin->getParamNormalized(id), hostDefault);
    EXPECT_EQ(plugin->normalizedParamToPlain(id, hostDefault), parameter->getDefaultValue());
    // The core's value must equal the default after rounding to float.
    EXPECT_EQ(core()->parameterValue(c.tag), static_cast<float>(parameter->getDefaultValue()));
  }
  // After every case, release 50 must read 0 both in the core and as the host's normalized value,
  // so normalized 0 stands for the default 0 here.
  EXPECT_EQ(core()->parameterValue(50), 0.0);
  EXPECT_EQ(plugin->getParamNormalized(50), 0.0);
}

TEST_F(PluginWithOwnEditor, AltClickDuringADragOfTheSameParameterJoinsItsGesture) {
  // In this description both max poly knobs carry tag 0, so they share one binding.
  const auto& polyKnobs = editor->getGUI()->findTagBinding(0)->getControls();
  ASSERT_EQ(polyKnobs.size(), 2u);
  VSTGUI::CFrame* frame = editor->getGUI()->getFrame();
  plugin->setParamNormalized(0, 0.9);
  // The second knob held in a drag while the first is Alt-clicked: the host sees the one gesture,
  // with the reset inside it, and ends it when the drag ends.
  const VSTGUI::CPoint held = centreOf(*polyKnobs[1]);
  mouseDown(frame, held, VSTGUI::kLButton);
  ASSERT_TRUE(polyKnobs[1]->isEditing());
  ASSERT_FALSE(handler.edits.empty());
  ASSERT_EQ(handler.edits.front(), "begin 0");
  handler.clear();
  // With the second knob's gesture already open, Alt-clicking the first must add only a perform of
  // the default (6 voices, as normalized by the plug-in), with no begin or end of its own.
  mouseDown(frame, centreOf(*polyKnobs[0]), VSTGUI::kLButton | VSTGUI::kAlt);
  EXPECT_EQ(handler.edits, std::vector<std::string>{"perform 0"});
  EXPECT_EQ(handler.performed, std::vector<double>{plugin->plainParamToNormalized(0, 6.0)});
  EXPECT_TRUE(polyKnobs[1]->isEditing());
  mouseUp(frame, held, VSTGUI::kLButton);
  // edits keeps running from the clear above, so the release must add only "end 0", closing the
  // gesture the drag began.
  EXPECT_EQ(handler.edits, (std::vector<std::string>{"perform 0", "end 0"}));
  EXPECT_EQ(core()->parameterValue(0), 6.0);
}

TEST_F(PluginWithEditor, EveryControlHoldsTheStepsOfItsHostParameter) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  // Every host parameter that has controls must give each of them its stepCount; parameters no
  // control shows are skipped.
  for (int32 i = 0; i < plugin->getParameterCount(); ++i) {
    Vst::ParameterInfo info{};
    ASSERT_EQ(plugin->getParameterInfo(i, info), kResultOk);
    const TagBinding* binding = editor->getGUI()->findTagBinding(static_cast<int32_t>(info.id));
    if (!binding) continue;
    for (const VSTGUI::CControl* c : binding->getControls()) EXPECT_EQ(c->getStepCount(), info.stepCount) << info.id;
  }
  // Max poly's 16 whole values from 1 to 16 give 15 steps.
  EXPECT_EQ(control(0)->getStepCount(), 15);  // max poly, 1 to 16
}

TEST_F(PluginWithEditor, TheWheelGivesMaxPolyOneVoiceANotchAndTheEditorOpensOnIt) {
  ASSERT_TRUE(editor->openEditor(nullptr));
  VSTGUI::CControl* poly = control(0);
  for (double voices : {7.0, 8.0, 9.0, 10.0}) {
    // Starting from the default of 6 voices, each +1 notch must add exactly one voice. The core,
    // the host's normalized value and the control must all agree exactly after each notch.
    EXPECT_TRUE(editor->getGUI()->getFrame()->onMouseWheel(centreOf(*poly), 1.0f, 0));
    const double normalized = plugin->plainParamToNormalized(0, voices);
    EXPECT_EQ(core()->parameterValue(0), voices);
    EXPECT_EQ(plugin->getParamNormalized(0), normalized);
    EXPECT_EQ(poly->getValueNormalized(), static_cast<float>(normalized)) << voices;
  }
  // Opened again on the plug-in's value, the knob is where it was.
  const float shown = poly->getValueNormalized();
  // Reopening rebuilds the controls, so control(0) is looked up again rather than reusing poly.
  editor->getGUI()->close();
  ASSERT_TRUE(editor->openEditor(nullptr));
  EXPECT_EQ(control(0)->getValueNormalized(), shown);
}

TEST(PluginWithoutDescription, EditorRequestGivesNoView) {
  // Here the module is the test program, beside which no bundle holds a description.
  VST3Plugin* plugin = new VST3Plugin;
  ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
  // No description is found beside the test program, so no editor view is created.
  EXPECT_EQ(plugin->createView(Vst::ViewType::kEditor), nullptr);
  plugin->terminate();
  plugin->release();
}

// A host may let go of the plug-in before the view, terminated first or not: the view holds the
// plug-in, which goes with the view.
TEST(PluginEditorLifetime, ThePluginLivesAsLongAsItsView) {
  for (const bool terminated : {true, false}) {
    SCOPED_TRACE(terminated ? "terminated" : "released only");
    auto* plugin = new VST3Plugin;
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    auto* editor = new PluginEditor(TOVEK_UIDESC_PATH, plugin->getPluginCore(), plugin->getGuiPluginConnector(),
                                    plugin->getPluginHostConnector(), plugin);
    ASSERT_TRUE(editor->openEditor(nullptr));
    if (terminated) {
      EXPECT_EQ(plugin->terminate(), kResultOk);
    }
    // After the host's release, only the view's reference remains. The timer keeps running only
    // while the plug-in is not terminated.
    EXPECT_EQ(plugin->release(), 1u);  // the view's reference
    EXPECT_EQ(editor->getGUI()->getTimer().isRunning(), !terminated);
    VSTGUI::CControl* volume = editor->getGUI()->findTagBinding(3)->getControls().front();
    volume->setValueNormalized(0.75f);
    volume->valueChanged();
    // Edits and a timer tick after the host has let go must still reach the plug-in the view
    // holds.
    editor->getGUI()->getTimer().fire();
    editor->removed();
    // The view's last reference goes here, and with it the plug-in.
    EXPECT_EQ(editor->release(), 0u);
  }
}

struct SizeCase {
  const char* size;  // the "Editor" template's, none for a template without one
  int32 width;
  int32 height;
};

// In these cases only whole sizes from 1 to 16384 on each axis are kept. Anything else, including
// a missing, partial, non-numeric, zero, negative, fractional, infinite or oversized value, falls
// back to 400 by 200.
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
    // A null size writes the template with no size attribute at all.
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
    // The size is checked again after opening, because the frame built from the template must keep
    // the same size, fallback included.
    ASSERT_TRUE(editor->openEditor(nullptr));  // the frame is built from the template
    ASSERT_EQ(editor->getSize(&rect), kResultOk);
    EXPECT_EQ(rect.getWidth(), c.width);
    EXPECT_EQ(rect.getHeight(), c.height);
    editor->release();
  }
  plugin->terminate();
  plugin->release();
}
