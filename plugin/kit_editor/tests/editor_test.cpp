/*
 * Drives the real editor, built from the kit's description file, through its frame, using a
 * recording draw context and a fake connector. The tests cover hover help, Alt-click resets, timer
 * polling of plug-in values, wheel and drag steps on discrete knobs, Scale GUI zoom and resize
 * requests, and slider pages switched by their selectors. The Editor fixture builds a fresh
 * PluginGUI on every open and reaches controls by tag through their first binding. Tests needing
 * their own layout write a small description to a temp file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "displaysdescription.h"
#include "editor_support.hpp"
#include "multislidercontroller.h"
#include "multisliderelement.h"
#include "plugingui.h"
#include "test_support.hpp"

using namespace VSTGUI;
using namespace editor_test;

namespace {
constexpr int32_t kEmpty = -1;   // a hover step over no control
constexpr int32_t kRedraw = -2;  // a redraw that no hover preceded

// The text expected for the osc 1 pitch selector instead of a parameter help text.
const std::string kOsc1PitchSentence =
    "OSC 1 PITCH MOD SOURCE SELECTOR: sets which modulator amount is affected by the slider to the right.";

// The context outlives each reopen, so its recorded strings accumulate and a check reads only the
// last one.
struct Editor : ::testing::Test {
  FakeConnector connector;
  std::vector<GuiParameter> parameters = pluginParameters();
  std::unique_ptr<PluginGUI> gui;
  CRecordingDrawContext context;

  // Replaces any earlier editor, then draws the dirty views once so the help display's first text
  // is recorded.
  void open(const char* path = TOVEK_UIDESC_PATH) {
    gui = std::make_unique<PluginGUI>(path);
    ASSERT_TRUE(gui->open("Editor", nullptr, &parameters, 0, &connector));
    gui->getFrame()->drawDirty(&context);
  }
  CFrame* frame() const { return gui->getFrame(); }
  // The first control in binding order, or null for a tag with no binding or no controls.
  CControl* control(int32_t tag) const {
    TagBinding* binding = gui->findTagBinding(tag);
    return binding && !binding->getControls().empty() ? binding->getControls().front() : nullptr;
  }
  // The help display is whatever control is bound to the hovered-parameter tag.
  DisplaysDescription* help() const { return dynamic_cast<DisplaysDescription*>(control(PluginGUI::kHoveredParamId)); }
  // Moves with no buttons held, then draws what the move made dirty.
  void hoverAt(CPoint p) {
    mouseMoved(frame(), p, 0);
    frame()->drawDirty(&context);
  }
  // kEmpty hovers at 5,5, taken as empty space; kRedraw repaints the help view with no mouse move.
  // Any other value hovers the centre of that tag's first control.
  void step(int32_t what) {
    if (what == kEmpty) {
      hoverAt({5, 5});
    } else if (what == kRedraw) {
      help()->refreshView();
      frame()->drawDirty(&context);
    } else {
      ASSERT_TRUE(control(what)) << what;
      hoverAt(centreOf(*control(what)));
    }
  }
};
}  // namespace

TEST_F(Editor, HoverShowsHelpTexts) {
  struct Case {
    const char* what;
    std::vector<int32_t> steps;
    std::string shown;
  };
  const std::string help0 = param_help_text(0);
  const std::string help5 = param_help_text(5);
  // The table fixes the rules. After opening, tag 0's help is shown. Empty space, Scale GUI or the
  // help label itself keep the last text. A selector shows its sentence, but empty space after a
  // selector brings back the last parameter's help. Redraws never change the text.
  const Case cases[] = {
      {"first text after opening", {}, help0},
      {"entry 5", {5}, help5},
      {"entry 5 then empty space", {5, kEmpty}, help5},
      {"selector", {osc1PitchModSelectorId}, kOsc1PitchSentence},
      {"selector then empty space", {5, osc1PitchModSelectorId, kEmpty}, help5},
      {"Scale GUI", {5, PluginGUI::kScaleGuiId}, help5},
      {"the label itself", {5, PluginGUI::kHoveredParamId}, help5},
      {"entry 72", {72}, "todo: we'll add this in an update"},
      {"redraw after a help text", {5, kRedraw}, help5},
      {"redraw after a sentence", {osc1PitchModSelectorId, kRedraw, kRedraw}, kOsc1PitchSentence},
      {"redraw after opening", {kRedraw}, help0},
  };
  for (const auto& c : cases) {
    open();
    for (int32_t s : c.steps) step(s);
    EXPECT_EQ(help()->getText(), c.shown) << c.what;
    // Both the label's text and the last drawn string must match, so what the user sees is checked
    // too.
    const auto drawn = context.strings();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), c.shown) << c.what;
  }
}

// The hovered parameter holds the hovered tag: 5 over control 5 and -1 over empty space. While the
// description is being edited, hovering no longer changes it.
TEST_F(Editor, HoverWritesTheTagAsTheValueText) {
  open();
  mouseMoved(frame(), centreOf(*control(5)), 0);
  EXPECT_EQ(help()->getText(), "5.00 Units");
  EXPECT_EQ(gui->findTagBinding(PluginGUI::kHoveredParamId)->getParameter()->getValue(), 5.0);
  mouseMoved(frame(), CPoint(5, 5), 0);
  EXPECT_EQ(help()->getText(), "-1.00 Units");
  gui->setDescriptionEditing(true);
  mouseMoved(frame(), centreOf(*control(5)), 0);
  EXPECT_EQ(help()->getText(), "-1.00 Units");
}

TEST_F(Editor, EveryBoundControlShowsItsOwnHelp) {
  open();
  for (int32_t tag = 0; tag < TOVEK_PARAM_TABLE_SIZE; ++tag) {
    // A slider of a page is found once its page is picked.
    if (auto* slider = dynamic_cast<MultiSliderElement*>(control(tag)); slider && !slider->shown) {
      auto* page = dynamic_cast<MultiSliderController*>(slider->getParentContainer()->getController());
      ASSERT_TRUE(page && page->selector);
      const CRect& r = page->selector->getViewSize();
      CPoint pick(r.left + 2, r.top + (slider->sliderIndex() + 0.5) * r.getHeight() / 4);
      page->selector->localToFrame(pick);
      mouseDown(frame(), pick, kLButton);
      mouseUp(frame(), pick, kLButton);
      ASSERT_TRUE(slider->shown) << tag;
    }
    step(tag);
    EXPECT_EQ(help()->getText(), param_help_text(static_cast<uint32_t>(tag))) << tag;
  }
}

TEST_F(Editor, AltClickResetsTheControlUnderTheMouse) {
  struct Case {
    const char* what;
    int32_t buttons;
    bool editingFlag;
    bool reset;      // the knob goes to its default and the parameter is reset
    bool knobClick;  // the knob receives the click and starts a drag
  };
  // Only the left button with Alt resets, and Shift may be added. Alt with the right or middle
  // button does nothing and starts no drag. Control passes the click on to the knob. Description
  // editing turns the reset off.
  const Case cases[] = {
      {"left + Alt", kLButton | kAlt, false, true, false},
      {"left + Alt + Shift", kLButton | kAlt | kShift, false, true, false},
      {"right + Alt", kRButton | kAlt, false, false, false},
      {"middle + Alt", kMButton | kAlt, false, false, false},
      {"left + Control", kLButton | kControl, false, false, true},
      {"left + Alt while editing the description", kLButton | kAlt, true, false, true},
  };
  for (const auto& c : cases) {
    open();
    CControl* knob = control(3);  // master volume, default 0.5
    knob->setValue(0.9f);
    gui->setDescriptionEditing(c.editingFlag);
    CPoint where = centreOf(*knob);
    mouseDown(frame(), where, c.buttons);
    EXPECT_FLOAT_EQ(knob->getValue(), c.reset ? 0.5f : 0.9f) << c.what;
    EXPECT_EQ(connector.resets, c.reset ? std::vector<int32_t>{3} : std::vector<int32_t>{}) << c.what;
    EXPECT_EQ(knob->isEditing(), c.knobClick) << c.what;
    // Ends any drag the click started before the next case reopens the editor.
    mouseUp(frame(), where, c.buttons);
    connector.resets.clear();
  }
  open();
  // A Control-click is not claimed by the control path, so the frame hands the click to the knob.
  // An Alt-click over empty space is not handled. The tag-only path does not reset tag 3 either.
  EXPECT_EQ(gui->handleControlMouseDown(control(3), kLButton | kControl), kMouseEventNotImplemented);
  EXPECT_EQ(gui->onMouseDown(frame(), centreOf(*control(3)), kLButton | kControl), kMouseEventNotHandled);
  EXPECT_EQ(gui->onMouseDown(frame(), CPoint(5, 5), kLButton | kAlt), kMouseEventNotHandled);
  EXPECT_EQ(gui->handleTagMouseDown(3, kLButton | kAlt), kMouseEventNotHandled);
}

TEST_F(Editor, AltClickOnAKitReservedControlResetsItToo) {
  open();
  CControl* scale = control(PluginGUI::kScaleGuiId);
  scale->setValue(0.0f);
  // Scale GUI is kit-reserved, so tagAtPoint reports -1, yet an Alt-click still resets it and
  // reports its id.
  EXPECT_EQ(gui->tagAtPoint(centreOf(*scale)), -1);
  EXPECT_EQ(mouseDown(frame(), centreOf(*scale), kLButton | kAlt), kMouseEventHandled);
  EXPECT_FLOAT_EQ(scale->getValue(), 0.6f);  // "normal", the third of 0 to 5
  EXPECT_EQ(connector.resets, std::vector<int32_t>{PluginGUI::kScaleGuiId});
}

TEST_F(Editor, AltClickOnAReleaseTimeBringsTheEngineDefaultBack) {
  open();
  CControl* release = control(50);
  release->setValue(0.7f);
  mouseDown(frame(), centreOf(*release), kLButton | kAlt);
  EXPECT_EQ(connector.resets, std::vector<int32_t>{50});
  // The control takes its default at once, before the plug-in answers.
  EXPECT_FLOAT_EQ(release->getValue(), 0.0f);
  // Both values are set before the poll, so the timer reads back the release default the plug-in
  // now holds and leaves the knob there.
  connector.values[50] = 0.0;  // what the plug-in holds once it took the default
  connector.values[3] = 0.5;
  gui->getTimer().fire();
  EXPECT_EQ(gui->findTagBinding(50)->getParameter()->getValue(), 0.0);
}

// A null connector must not stop the control itself from taking its default.
TEST_F(Editor, WithoutAConnectorAltClickStillResetsTheControl) {
  gui = std::make_unique<PluginGUI>(TOVEK_UIDESC_PATH);
  ASSERT_TRUE(gui->open("Editor", nullptr, &parameters, 0, nullptr));
  control(3)->setValue(0.9f);
  EXPECT_EQ(mouseDown(frame(), centreOf(*control(3)), kLButton | kAlt), kMouseEventHandled);
  EXPECT_FLOAT_EQ(control(3)->getValue(), 0.5f);
}

// The knob mode, base size, tooltip delay and timer period come from the kit's description. The
// connector hears guiDidOpen exactly once, and the editor adds a Preset parameter with two
// strings.
TEST_F(Editor, OpensWithTheDescriptionsSettings) {
  open();
  EXPECT_EQ(gui->getKnobMode(), 2);
  EXPECT_EQ(gui->getEditorBaseWidth(), 1100.0f);
  EXPECT_EQ(gui->getEditorBaseHeight(), 490.0f);
  EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 1100, 490));
  EXPECT_EQ(frame()->getKnobMode(), 2);
  EXPECT_TRUE(frame()->tooltipsEnabled());
  EXPECT_EQ(frame()->tooltipDelay(), 1000u);
  EXPECT_TRUE(gui->getTimer().isRunning());
  EXPECT_EQ(gui->getTimer().getFireTime(), 50u);
  EXPECT_EQ(connector.opened, 1);
  ASSERT_TRUE(gui->findParameter(PluginGUI::kPresetId));
  EXPECT_EQ(gui->findParameter(PluginGUI::kPresetId)->description().strings,
            (std::vector<std::string>{"SWITCH_OFF", "SWITCH_ON"}));
}

// Before open, the controller keeps its fallback size and a 100 ms timer that is not yet running.
TEST(PluginGUI, ConstructsWithTheKitsValuesAndNoRunningTimer) {
  PluginGUI gui(TOVEK_UIDESC_PATH);
  EXPECT_TRUE(gui.hasDescription());
  EXPECT_EQ(gui.getKnobMode(), 2);
  EXPECT_EQ(gui.getDescriptionEditorSize(), CPoint(1024, 768));
  EXPECT_EQ(gui.getEditorBaseWidth(), 400.0f);
  EXPECT_EQ(gui.getZoomFactor(), 1.0);
  EXPECT_FALSE(gui.getTimer().isRunning());
  EXPECT_EQ(gui.getTimer().getFireTime(), 100u);
  EXPECT_FALSE(gui.isDescriptionEditing());
}

TEST(PluginGUI, WithoutADescriptionNothingIsBuilt) {
  auto parameters = pluginParameters();
  FakeConnector connector;
  const std::string broken = writeTempFile("broken.uidesc", "<vstgui-ui-description><template");
  // Covers a null path, a missing file and truncated XML. Each one leaves no description, a failed
  // open and no frame.
  const char* paths[] = {nullptr, "/nonexistent/PluginGUI.uidesc", broken.c_str()};
  for (const char* path : paths) {
    PluginGUI gui(path);
    EXPECT_FALSE(gui.hasDescription());
    EXPECT_FALSE(gui.open("Editor", nullptr, &parameters, 0, &connector));
    EXPECT_EQ(gui.getFrame(), nullptr);
  }
  PluginGUI gui(TOVEK_UIDESC_PATH);
  // A null parameter list or an unknown template also fails, and the timer is never started.
  EXPECT_FALSE(gui.open("Editor", nullptr, nullptr, 0, &connector));
  EXPECT_FALSE(gui.open("NoSuchTemplate", nullptr, &parameters, 0, &connector));
  EXPECT_FALSE(gui.getTimer().isRunning());
}

TEST(PluginGUI, ADescriptionNestedTooDeeplyIsNotLoadedAndSaysWhy) {
  std::string text = R"(<vstgui-ui-description version="1"><template name="Editor" size="10, 10">)";
  // 500000 nested containers, far beyond the 128-level limit named in the log.
  for (int i = 0; i < 500000; ++i) text += "<view class=\"CViewContainer\">";
  for (int i = 0; i < 500000; ++i) text += "</view>";
  const std::string path = writeTempFile("deep.uidesc", text + "</template></vstgui-ui-description>");
  quorlin_dsp::testing::CaptureLog log;
  PluginGUI gui(path.c_str());
  EXPECT_FALSE(gui.hasDescription());
  // Two log lines in order: the constructor's message, then the reason the description was
  // refused.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{
                             "FFI msg: \"PluginGUI ctor\"",
                             "FFI msg: \"UI description not loaded: nested deeper than 128 levels\"",
                         }));
  auto parameters = pluginParameters();
  EXPECT_FALSE(gui.open("Editor", nullptr, &parameters, 0, nullptr));
  EXPECT_EQ(gui.getFrame(), nullptr);
}

// Empty Settings give knob mode 0. The editor size is read from the UIEditController attributes,
// and a template without a size falls back to 400 by 200.
TEST(PluginGUI, MissingSettingsGiveKnobModeZeroAndTheBaseSize) {
  const std::string path = writeTempFile("bare.uidesc", R"(<vstgui-ui-description version="1">
  <custom><attributes name="Settings"/><attributes name="UIEditController" EditorSize="640, 480"/></custom>
  <template name="Editor"/>
</vstgui-ui-description>)");
  auto parameters = pluginParameters();
  PluginGUI gui(path.c_str());
  ASSERT_TRUE(gui.open("Editor", nullptr, &parameters, 0, nullptr));
  EXPECT_EQ(gui.getKnobMode(), 0);
  EXPECT_EQ(gui.getDescriptionEditorSize(), CPoint(640, 480));
  EXPECT_EQ(gui.getEditorBaseWidth(), 400.0f);
  EXPECT_EQ(gui.getEditorBaseHeight(), 200.0f);
}

TEST_F(Editor, TimerCarriesPluginChangesButNeverTheHoveredTag) {
  open();
  step(5);
  connector.values[40] = 1000.0;
  connector.values[PluginGUI::kHoveredParamId] = 0.0;
  gui->getTimer().fire();
  GuiParameter* cutoff = gui->findParameter(40);
  EXPECT_EQ(cutoff->getValue(), 1000.0);
  EXPECT_FLOAT_EQ(control(40)->getValueNormalized(), static_cast<float>(cutoff->actualToNormalized(1000.0)));
  // The plug-in's 0 for the hovered tag is ignored; the value stays the 5 that the hover set.
  EXPECT_EQ(gui->findParameter(PluginGUI::kHoveredParamId)->getValue(), 5.0);

  // Not while the user holds the control.
  control(40)->beginEdit();
  connector.values[40] = 2000.0;
  gui->getTimer().fire();
  EXPECT_EQ(cutoff->getValue(), 1000.0);
  control(40)->endEdit();
  gui->getTimer().fire();
  EXPECT_EQ(cutoff->getValue(), 2000.0);
}

TEST_F(Editor, ControlsSetTheirParametersThroughTheConnector) {
  open();
  CControl* knob = control(3);
  CPoint where = centreOf(*knob);
  mouseDown(frame(), where, kLButton);
  // A quarter of the knob's linear range upward moves master volume from 0.5 to 0.75, and one
  // gesture brackets the whole drag.
  CPoint up(where.x, where.y - CKnob::kLinearRange / 4);
  mouseMoved(frame(), up, kLButton);
  mouseUp(frame(), up, kLButton);
  ASSERT_FALSE(connector.changes.empty());
  EXPECT_EQ(connector.changes.back().first, 3);
  EXPECT_DOUBLE_EQ(connector.changes.back().second, 0.75);
  EXPECT_EQ(connector.gestures, (std::vector<std::string>{"begin 3", "end 3"}));
}

namespace {
// The part of a knob's sweep its value arc (drawn after the track) covers.
double drawnPart(CControl& knob) {
  CRecordingDrawContext context;
  knob.draw(&context);
  std::vector<double> sweeps;
  for (const auto& op : context.operations()) {
    if (op.kind == CRecordingDrawContext::Operation::Kind::Arc) sweeps.push_back(op.endAngle - op.startAngle);
  }
  // The first arc is the track and the second is the value. The value arc's sweep over the full
  // 270° gives its fraction, so 135° reads as 0.5. Any other arc count reads as 0.
  return sweeps.size() == 2 ? sweeps[1] / 270.0 : 0.0;
}
}  // namespace

TEST_F(Editor, TheWheelMovesADiscreteControlOneWholeValueANotch) {
  struct Case {
    const char* what;
    int32_t tag;
    float notch;
    std::vector<double> values;  // after each notch
  };
  // A discrete knob moves one whole value per notch. Scale GUI with notch -1 goes from 3
  // ("normal") down to 0, and master volume moves 0.05 per notch. Each notch is its own begin/end
  // gesture.
  const Case cases[] = {
      {"max poly, 1 to 16 from 6", 0, 1.0f, {7, 8, 9, 10}},
      {"unison, 1 to 8 from 1", 1, 1.0f, {2, 3, 4, 5}},
      {"Scale GUI, tiny to giant from normal", PluginGUI::kScaleGuiId, -1.0f, {2, 1, 0}},
      {"master volume, continuous from 0.5", 3, 1.0f, {0.55, 0.6, 0.65}},  // a twentieth a notch, as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    connector.changes.clear();
    CControl* knob = control(c.tag);
    ASSERT_TRUE(dynamic_cast<CKnob*>(knob));
    const GuiParameter* parameter = gui->findParameter(c.tag);
    for (double value : c.values) {
      connector.gestures.clear();
      EXPECT_TRUE(frame()->onMouseWheel(centreOf(*knob), c.notch, 0));
      // The plug-in gets the value, the knob holds it and draws it.
      ASSERT_FALSE(connector.changes.empty());
      EXPECT_EQ(connector.changes.back().first, c.tag);
      EXPECT_NEAR(connector.changes.back().second, value, 1e-6);
      EXPECT_EQ(connector.gestures,
                (std::vector<std::string>{"begin " + std::to_string(c.tag), "end " + std::to_string(c.tag)}));
      EXPECT_NEAR(parameter->getValue(), value, 1e-6);
      const float normalized = static_cast<float>(parameter->actualToNormalized(value));
      EXPECT_FLOAT_EQ(knob->getValueNormalized(), normalized) << value;
      EXPECT_NEAR(drawnPart(*knob), normalized, 1e-6) << value;
    }
  }
}

TEST_F(Editor, ADragOnADiscreteKnobGoesFromWholeValueToWholeValue) {
  open();
  CControl* poly = control(0);  // 1 to 16 voices, at 6
  // Sixteen voices span 15 steps of the range, so normalized is (voices - 1) / 15.
  const double step = CKnob::kLinearRange / 15;
  const CPoint start = centreOf(*poly);
  mouseDown(frame(), start, kLButton);
  // Less than half a step: the knob stays on 6 and the plug-in hears nothing.
  mouseMoved(frame(), CPoint(start.x, start.y - 0.4 * step), kLButton);
  EXPECT_FLOAT_EQ(poly->getValueNormalized(), 5.0f / 15);
  EXPECT_TRUE(connector.changes.empty());
  // 2.6 steps rounds to 3, so 6 becomes 9 and normalized becomes 8 / 15. Only that one whole value
  // reaches the plug-in.
  mouseMoved(frame(), CPoint(start.x, start.y - 2.6 * step), kLButton);
  mouseUp(frame(), CPoint(start.x, start.y - 2.6 * step), kLButton);
  EXPECT_EQ(connector.changes, (std::vector<std::pair<int32_t, double>>{{0, 9.0}}));
  EXPECT_FLOAT_EQ(poly->getValueNormalized(), 8.0f / 15);
  EXPECT_NEAR(drawnPart(*poly), 8.0 / 15, 1e-6);
}

TEST_F(Editor, ScaleGuiZoomsTheFrame) {
  open();
  connector.values[PluginGUI::kScaleGuiId] = 5.0;  // giant
  gui->getTimer().fire();
  // Index 5 ("giant") zooms by 1.5: 1100 × 1.5 = 1650 and 490 × 1.5 = 735.
  EXPECT_EQ(gui->getZoomFactor(), 1.5);
  EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 1650, 735));
}

TEST_F(Editor, DraggingScaleGuiAsksForTheNewSizeOnceTheDragIsOver) {
  struct WindowFrame : IGUIWindowFrame {
    std::vector<CPoint> sizes;
    bool setWindowFrameSize(double left, double top, double right, double bottom) override {
      sizes.emplace_back(right - left, bottom - top);
      return true;
    }
  } window;
  open();
  gui->setGUIWindowFrame(&window);
  gui->setContentScaleFactor(2.0);
  CControl* size = control(PluginGUI::kScaleGuiId);
  const CPoint start = centreOf(*size);
  mouseDown(frame(), start, kLButton);
  // A fifth of the linear knob's travel: from "normal" to "large".
  mouseMoved(frame(), CPoint(start.x, start.y - CKnob::kLinearRange / 5), kLButton);
  EXPECT_TRUE(window.sizes.empty());
  EXPECT_EQ(gui->getZoomFactor(), 1.0);
  mouseUp(frame(), CPoint(start.x, start.y - CKnob::kLinearRange / 5), kLButton);
  ASSERT_EQ(window.sizes.size(), 1u);
  EXPECT_EQ(gui->getZoomFactor(), 1.25);
  // 1100 × 1.25 × 2 = 2750 and 490 × 1.25 × 2 = 1225, with zoom times content scale.
  EXPECT_EQ(window.sizes[0], CPoint(2750, 1225));  // 1100 by 490, zoomed and scaled
  EXPECT_EQ(gui->getPixelSize(), CPoint(2750, 1225));
}

TEST_F(Editor, DisplaysShowTheirParametersValueText) {
  open();
  CParamDisplay* cutoff = nullptr;
  for (CControl* c : gui->findTagBinding(40)->getControls()) {
    // Tag 40 also has a label bound to it; the test keeps the last control that is not a label,
    // the value display.
    if (!dynamic_cast<CTextLabel*>(c)) cutoff = dynamic_cast<CParamDisplay*>(c);
  }
  ASSERT_TRUE(cutoff);
  context.clear();
  cutoff->draw(&context);
  EXPECT_EQ(context.strings(), std::vector<std::string>{"16000.00 Hz"});
  connector.values[40] = 800.0;
  gui->getTimer().fire();
  context.clear();
  cutoff->draw(&context);
  EXPECT_EQ(context.strings(), std::vector<std::string>{"800.00 Hz"});
}

TEST_F(Editor, ClosingDuringADragEndsItsGesture) {
  open();
  mouseDown(frame(), centreOf(*control(40)), kLButton);
  EXPECT_EQ(connector.gestures, std::vector<std::string>{"begin 40"});
  // Closing mid-drag must send the matching end, or the host would be left with an open gesture.
  gui->close();
  EXPECT_EQ(connector.gestures, (std::vector<std::string>{"begin 40", "end 40"}));
}

namespace {
// The page of a selector: its container and the sliders by index.
struct Page {
  CViewContainer* box = nullptr;
  CVerticalSwitch* selector = nullptr;
  MultiSliderElement* sliders[4] = {};
};

// The selector is the first control of its tag and the page is its parent; the sliders are placed
// by their own index, not by child order.
Page pageOf(const PluginGUI& gui, int32_t selectorTag) {
  Page page;
  page.selector = dynamic_cast<CVerticalSwitch*>(gui.findTagBinding(selectorTag)->getControls().front());
  page.box = dynamic_cast<CViewContainer*>(page.selector->getParentView());
  for (uint32_t i = 0; i < page.box->getNbViews(); ++i) {
    if (auto* s = dynamic_cast<MultiSliderElement*>(page.box->getView(i))) page.sliders[s->sliderIndex()] = s;
  }
  return page;
}
}  // namespace

TEST_F(Editor, SliderPageOpensOnTheStoredSelector) {
  setValue(parameters, lpfCutoffModSelectorId, 2.0);
  open();
  Page page = pageOf(*gui, lpfCutoffModSelectorId);
  ASSERT_TRUE(page.box);
  // The shown slider is the last child so it draws on top; the hidden ones come before the
  // selector.
  const std::vector<CView*> order = {page.sliders[3], page.sliders[1], page.sliders[0], page.selector, page.sliders[2]};
  for (uint32_t i = 0; i < order.size(); ++i) EXPECT_EQ(page.box->getView(i), order[i]) << i;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page.sliders[i]->getMouseEnabled(), i == 2) << i;
    // Hidden sliders take no mouse and have their handle offset by -20,0; the shown one has no
    // offset.
    EXPECT_EQ(page.sliders[i]->getOffsetHandle(), i == 2 ? CPoint(0, 0) : CPoint(-20, 0)) << i;
  }
  // Drawn in that order too.
  context.clear();
  frame()->draw(&context);
  std::vector<const CView*> drawn;
  for (const CView* v : context.drawnViews()) {
    if (v->getParentView() == page.box) drawn.push_back(v);
  }
  EXPECT_EQ(drawn, std::vector<const CView*>(order.begin(), order.end()));
  // Hover finds only the shown slider.
  step(kEmpty);
  hoverAt(centreOf(*page.sliders[2]));
  EXPECT_EQ(help()->getText(), param_help_text(45));
}

TEST_F(Editor, MovingTheSelectorSwitchesThePageAndSetsItsParameter) {
  setValue(parameters, lpfCutoffModSelectorId, 2.0);
  open();
  Page page = pageOf(*gui, lpfCutoffModSelectorId);
  const CRect& r = page.selector->getViewSize();
  // A point near the bottom of the selector picks position 3. That slider becomes the last child
  // and takes the mouse, and the selector value 3 goes to the plug-in.
  CPoint bottom(r.left + 5, r.bottom - 2);
  page.selector->localToFrame(bottom);
  mouseDown(frame(), bottom, kLButton);
  mouseUp(frame(), bottom, kLButton);
  EXPECT_TRUE(page.sliders[3]->getMouseEnabled());
  EXPECT_FALSE(page.sliders[2]->getMouseEnabled());
  EXPECT_EQ(page.box->getView(4), page.sliders[3]);
  ASSERT_FALSE(connector.changes.empty());
  EXPECT_EQ(connector.changes.back(), std::make_pair(int32_t{lpfCutoffModSelectorId}, 3.0));

  // A change that keeps the position applies no page and is still passed on.
  auto* controller = dynamic_cast<MultiSliderController*>(page.box->getController());
  ASSERT_TRUE(controller);
  page.sliders[3]->setSliderShown(false);
  const std::size_t before = connector.changes.size();
  controller->valueChanged(page.selector);
  EXPECT_FALSE(page.sliders[3]->shown);
  EXPECT_EQ(connector.changes.size(), before + 1);
}

TEST_F(Editor, PageFollowsItsSwitchWhenThePlugInMovesIt) {
  setValue(parameters, lpfCutoffModSelectorId, 2.0);
  open();
  Page page = pageOf(*gui, lpfCutoffModSelectorId);
  // A plug-in move of the selector switches the page as well but sends nothing back, since the
  // change did not come from the user.
  connector.values[lpfCutoffModSelectorId] = 0.0;  // a loaded state, say
  gui->getTimer().fire();
  EXPECT_EQ(page.selector->getValue(), 0.0f);
  EXPECT_TRUE(page.sliders[0]->getMouseEnabled());
  EXPECT_FALSE(page.sliders[2]->getMouseEnabled());
  EXPECT_EQ(page.box->getView(4), page.sliders[0]);
  EXPECT_TRUE(connector.changes.empty());  // nothing goes back to the plug-in

  page.selector->setValueNormalized(1.0f);
  dynamic_cast<MultiSliderController*>(page.box->getController())->valueChanged(page.selector);
  ASSERT_TRUE(page.sliders[3]->getMouseEnabled());
  CPoint where = centreOf(*page.selector);
  // An Alt-click resets the selector to 0, and the page follows it just as it follows a plug-in
  // value.
  EXPECT_EQ(mouseDown(frame(), where, kLButton | kAlt), kMouseEventHandled);
  EXPECT_EQ(page.selector->getValue(), 0.0f);
  EXPECT_TRUE(page.sliders[0]->getMouseEnabled());
  EXPECT_FALSE(page.sliders[3]->getMouseEnabled());
}

TEST_F(Editor, TheShownSliderSetsItsParameter) {
  open();
  Page page = pageOf(*gui, lpfCutoffModSelectorId);
  MultiSliderElement* shown = page.sliders[0];
  // The shown slider's listener is its page controller, and a click near its top sends 1.0 for tag
  // 43 and updates the editor's copy.
  EXPECT_EQ(shown->getListener(), page.box->getController());
  EXPECT_EQ(shown->getTag(), 43);
  const CRect& r = shown->getViewSize();
  CPoint top(r.left + 5, r.top + 5);
  shown->localToFrame(top);
  mouseDown(frame(), top, kLButton);
  mouseUp(frame(), top, kLButton);
  ASSERT_FALSE(connector.changes.empty());
  EXPECT_EQ(connector.changes.back(), std::make_pair(43, 1.0));
  EXPECT_EQ(gui->findParameter(43)->getValue(), 1.0);
}

TEST(PluginGUI, OneBindingFindsEachOfItsControlsInItsOwnContainer) {
  const std::string path = writeTempFile("two.uidesc", R"(<vstgui-ui-description version="1">
  <control-tags><control-tag name="Cutoff" tag="40"/><control-tag name="Preset" tag="0x20004"/></control-tags>
  <template name="Editor" size="300, 200">
    <view class="CViewContainer" origin="0, 0" size="100, 100">
      <view class="CKnob" origin="10, 10" size="20, 20" control-tag="Cutoff"/>
    </view>
    <view class="CViewContainer" origin="150, 50" size="100, 100">
      <view class="CKnob" origin="10, 10" size="20, 20" control-tag="Cutoff"/>
      <view class="COnOffButton" origin="50, 50" size="20, 20" control-tag="Preset"/>
    </view>
  </template>
</vstgui-ui-description>)");
  auto parameters = pluginParameters();
  FakeConnector connector;
  PluginGUI gui(path.c_str());
  ASSERT_TRUE(gui.open("Editor", nullptr, &parameters, 0, &connector));
  const auto& knobs = gui.findTagBinding(40)->getControls();
  ASSERT_EQ(knobs.size(), 2u);
  // Each knob sits 10,10 inside its own container, so 15,15 hits the first and 165,65 (150 + 15,
  // 50 + 15) hits the second. 15,65 hits neither and gives -1.
  EXPECT_EQ(gui.controlAtPoint({15, 15}), knobs[0]);
  EXPECT_EQ(gui.controlAtPoint({165, 65}), knobs[1]);
  EXPECT_EQ(gui.tagAtPoint({165, 65}), 40);
  EXPECT_EQ(gui.tagAtPoint({15, 65}), -1);

  // The editor-only switch: an Alt-click puts the control back, and nothing reaches the plug-in.
  CControl* preset = gui.findTagBinding(PluginGUI::kPresetId)->getControls().front();
  preset->setValue(1.0f);
  // 205,105 lies inside Preset's box, which spans 200 to 220 by 100 to 120 in frame coordinates.
  CPoint where(205, 105);
  EXPECT_EQ(mouseDown(gui.getFrame(), where, kLButton | kAlt), kMouseEventHandled);
  EXPECT_EQ(preset->getValue(), 0.0f);
  EXPECT_TRUE(connector.resets.empty());
  mouseDown(gui.getFrame(), where, kLButton);
  EXPECT_TRUE(connector.changes.empty());

  // A control that leaves the frame leaves its binding.
  CView* first = knobs[0];
  auto* box = dynamic_cast<CViewContainer*>(first->getParentView());
  // Removing the view from its container is enough to drop it from the tag's binding.
  box->removeView(first);
  EXPECT_EQ(gui.findTagBinding(40)->getControls().size(), 1u);
}
