#include "hosted_editor.hpp"

#include <string>

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "render_support.hpp"
#include "state_bytes.hpp"
#include "vstgui/vstgui.h"

using namespace Steinberg;

namespace test_host {

void HostedEditor::SetUp() {
  ASSERT_TRUE(plugin.created());
  ASSERT_EQ(plugin.initialize(), kResultOk);
  ASSERT_EQ(plugin.controller->setComponentHandler(&handler), kResultTrue);
  view = plugin.controller->createView(Vst::ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->setFrame(&plugFrame()), kResultTrue);
}

void HostedEditor::TearDown() {
  if (!view) return;
  if (attached) view->removed();
  view->setFrame(nullptr);
  view->release();
}

bool HostedEditor::drawn() const {
  const Box panel = layout.firstPanel();
  return pixel(2, 2) == kBackground && pixel(panel.left + 4, panel.top + panel.height - 4) == kPanel;
}

void HostedEditor::drag(const Box& b, int dy, int steps) {
  mouseTo(b.centreX(), b.centreY());
  pump(30);
  mouseDown();
  pump(30);
  for (int i = 1; i <= steps; ++i) {
    mouseTo(b.centreX(), b.centreY() + dy * i / steps);
    pump(30);
  }
  mouseUp();
  pump(60);
}

void HostedEditor::expectOneGesture(Vst::ParamID id, std::size_t moves) const {
  const std::string tag = std::to_string(id);
  ASSERT_GE(handler.edits.size(), moves + 2);
  EXPECT_EQ(handler.edits.front(), "begin " + tag);
  EXPECT_EQ(handler.edits.back(), "end " + tag);
  for (std::size_t i = 1; i + 1 < handler.edits.size(); ++i) EXPECT_EQ(handler.edits[i], "perform " + tag) << i;
}

void HostedEditor::draggingTheCutoffKnobIsOneGestureThatTheEngineFollows() {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  ASSERT_GT(knob.width, 0);
  const std::vector<uint32_t> before = picture(knob);
  drag(knob, 60);  // down: the cutoff starts at its maximum

  expectOneGesture(kCutoff, 2);
  for (std::size_t i = 1; i < handler.performed.size(); ++i) EXPECT_LT(handler.performed[i], handler.performed[i - 1]);
  const double last = handler.performed.back();
  EXPECT_LT(last, 1.0);
  EXPECT_DOUBLE_EQ(plugin.controller->getParamNormalized(kCutoff), last);
  // The core holds the new cutoff (the state carries the core's values), and the knob shows it.
  EXPECT_FLOAT_EQ(static_cast<float>(stateValue(plugin.getState(), kCutoff)),
                  static_cast<float>(plugin.controller->normalizedParamToPlain(kCutoff, last)));
  EXPECT_TRUE(pumpUntil([&] { return picture(knob) != before; }));
}

void HostedEditor::hoverShowsTheHelpOfTheControlUnderThePointer() {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box help = layout.control<VSTGUI::CTextLabel>(kHelp);
  ASSERT_GT(help.width, 0);
  const std::vector<uint32_t> first = picture(help);  // the help of the first entry
  const Box cutoff = layout.control<VSTGUI::CKnob>(kCutoff);
  mouseTo(cutoff.centreX(), cutoff.centreY());
  ASSERT_TRUE(pumpUntil([&] { return picture(help) != first; }));
  const std::vector<uint32_t> cutoffHelp = picture(help);
  const Box resonance = layout.control<VSTGUI::CKnob>(kResonance);
  mouseTo(resonance.centreX(), resonance.centreY());
  EXPECT_TRUE(pumpUntil([&] { return picture(help) != cutoffHelp && picture(help) != first; }));
  EXPECT_TRUE(handler.edits.empty());  // hovering edits nothing
}

void HostedEditor::altClickResetsTheControlUnderThePointer() {
  struct Case {
    const char* what;
    Vst::ParamID id;
    double plainDefault;
  };
  const Case cases[] = {
      {"max poly, whole voices", kMaxPoly, 6.0},
      {"master volume, linear", kMasterVolume, 0.5},
      {"cutoff, anti-logarithmic", kCutoff, 16000.0},
  };
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string tag = std::to_string(c.id);
    const Box knob = layout.control<VSTGUI::CKnob>(static_cast<int32_t>(c.id));
    ASSERT_GT(knob.width, 0);
    // The wheel takes the knob off its default first.
    mouseTo(knob.centreX(), knob.centreY());
    pump(30);
    wheel(c.id == kCutoff ? -1 : 1);
    ASSERT_TRUE(pumpUntil([&] { return !handler.edits.empty() && handler.edits.back() == "end " + tag; }));
    ASSERT_NE(stateValue(plugin.getState(), c.id), c.plainDefault);
    handler.edits.clear();
    handler.performed.clear();
    // Held until the click is handled: a system may read the key's state only then.
    holdAlt(true);
    mouseDown();
    mouseUp();
    EXPECT_TRUE(pumpUntil([&] { return !handler.edits.empty() && handler.edits.back() == "end " + tag; }));
    holdAlt(false);
    pump(60);
    // One edit the host records, with the default its own parameter gives; no drag after it.
    EXPECT_EQ(handler.edits, (std::vector<std::string>{"begin " + tag, "perform " + tag, "end " + tag}));
    Vst::ParameterInfo info{};
    ASSERT_EQ(plugin.controller->getParameterInfo(static_cast<int32>(c.id), info), kResultOk);  // list position = id
    EXPECT_EQ(handler.performed, std::vector<double>{info.defaultNormalizedValue});
    EXPECT_EQ(plugin.controller->getParamNormalized(c.id), info.defaultNormalizedValue);
    EXPECT_EQ(plugin.controller->normalizedParamToPlain(c.id, info.defaultNormalizedValue), c.plainDefault);
    // The core holds the default: the state carries its values.
    EXPECT_EQ(stateValue(plugin.getState(), c.id), c.plainDefault);
  }
}

void HostedEditor::altClickOnTheHighPassWhileNotesSoundLeavesSilenceAfterThem() {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kHpfCutoff);
  ASSERT_GT(knob.width, 0);
  ASSERT_TRUE(plugin.start());
  const std::string end = "end " + std::to_string(kHpfCutoff);
  const int sounding = soundingAfterAChordOverALoweredHighPass(plugin, 48000.0, [&] {
    mouseTo(knob.centreX(), knob.centreY());
    pump(30);
    holdAlt(true);
    mouseDown();
    mouseUp();
    EXPECT_TRUE(pumpUntil([&] { return !handler.edits.empty() && handler.edits.back() == end; }));
    holdAlt(false);
    EXPECT_EQ(stateValue(plugin.getState(), kHpfCutoff), 0.0);
  });
  EXPECT_EQ(sounding, 0);
}

// The host records the reset and passes it on to the processor in its next process call, as
// every host does with an edit; the release times' default, 0, lies below the engine table's
// minimum.
void HostedEditor::altClickOnAReleaseSliderWithTheEditPassedOnPlaysAsAFreshInstance() {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  ASSERT_TRUE(plugin.start());
  ParameterChanges passedOn;
  passedOn.add(kEnv1OnCutoff, {{0, 1.0}});  // envelope 1's release is heard too
  for (Vst::ParamID id : {Vst::ParamID{50}, Vst::ParamID{54}}) {
    SCOPED_TRACE(id);
    const Box slider = layout.control<VSTGUI::CVerticalSlider>(static_cast<int32_t>(id));
    ASSERT_GT(slider.height, 0);
    // Host automation takes it off its default first.
    ASSERT_EQ(plugin.controller->setParamNormalized(id, 0.5), kResultOk);
    ParameterChanges automation;
    automation.add(id, {{0, 0.5}});
    plugin.process(512, nullptr, &automation);
    handler.edits.clear();
    handler.performed.clear();
    mouseTo(slider.centreX(), slider.centreY());
    pump(30);
    holdAlt(true);
    mouseDown();
    mouseUp();
    const std::string end = "end " + std::to_string(id);
    EXPECT_TRUE(pumpUntil([&] { return !handler.edits.empty() && handler.edits.back() == end; }));
    holdAlt(false);
    ASSERT_EQ(handler.performed.size(), 1u);
    passedOn.add(id, {{0, handler.performed.back()}});
  }
  plugin.process(512, nullptr, &passedOn);
  ParameterChanges none;
  const Stereo played = playReleasedNotes(plugin, 48000.0, none);

  PluginInstance fresh;
  ASSERT_EQ(fresh.initialize(), kResultOk);
  ASSERT_TRUE(fresh.start());
  ParameterChanges env1OnCutoff;
  env1OnCutoff.add(kEnv1OnCutoff, {{0, 1.0}});
  fresh.process(512, nullptr, &env1OnCutoff);
  const Stereo expected = playReleasedNotes(fresh, 48000.0, none);
  EXPECT_EQ(played.left, expected.left);
  EXPECT_EQ(played.right, expected.right);
}

void HostedEditor::theWheelMovesADiscreteKnobOneWholeValueANotch() {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const auto notchOn = [&](const Box& knob, Vst::ParamID id) {
    handler.edits.clear();
    handler.performed.clear();
    mouseTo(knob.centreX(), knob.centreY());
    pump(30);
    wheel(1);
    const std::string end = "end " + std::to_string(id);
    ASSERT_TRUE(pumpUntil([&] { return !handler.edits.empty() && handler.edits.back() == end; }));
    expectOneGesture(id);
  };
  // From one voice a note, each notch one voice more: in the host, in the core (the state
  // carries its values) and on the knob.
  const Box knob = layout.control<VSTGUI::CKnob>(kUnison);
  ASSERT_GT(knob.width, 0);
  const std::vector<uint32_t> before = picture(knob);
  for (int voices = 2; voices <= 4; ++voices) {
    notchOn(knob, kUnison);
    const double normalized = plugin.controller->plainParamToNormalized(kUnison, voices);
    ASSERT_FALSE(handler.performed.empty());
    EXPECT_DOUBLE_EQ(handler.performed.back(), normalized) << voices;
    EXPECT_DOUBLE_EQ(plugin.controller->getParamNormalized(kUnison), normalized) << voices;
    EXPECT_EQ(stateValue(plugin.getState(), kUnison), voices);
  }
  ASSERT_TRUE(pumpUntil([&] { return picture(knob) != before; }));
  pump(60);
  const std::vector<uint32_t> wheeled = picture(knob);
  // The editor opened again draws the knob as the wheel left it.
  remove();
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  EXPECT_TRUE(pumpUntil([&] { return picture(knob) == wheeled; }));

  // The engine plays four voices a note.
  ASSERT_TRUE(plugin.start());
  const std::vector<NoteEvent> note = {{0, true, 60}};
  const Stereo played = renderPlugin(plugin, note, 1024);
  EngineReference engine;
  engine.setParam(kUnison, 4.0);
  EXPECT_EQ(played.left, engine.render(note, 1024));

  // A continuous knob moves a twentieth of its range a notch, as ever.
  notchOn(layout.control<VSTGUI::CKnob>(kResonance), kResonance);
  ASSERT_FALSE(handler.performed.empty());
  EXPECT_FLOAT_EQ(static_cast<float>(handler.performed.back()), 0.05f);
}

void HostedEditor::scaleGuiAsksTheHostForTheZoomedSize() {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box size = layout.control<VSTGUI::CKnob>(static_cast<int32_t>(kScaleGui));
  ASSERT_GT(size.width, 0);
  // A fifth of the linear knob's travel: from "normal" to "large", a zoom of 1.25, asked for once
  // the drag is over.
  drag(size, -40, 4);
  PlugFrame& frame = plugFrame();
  ASSERT_TRUE(pumpUntil([&] { return !frame.requests.empty(); }));
  ASSERT_EQ(frame.requests.size(), 1u);
  EXPECT_EQ(frame.requests[0].getWidth(), 1375);
  EXPECT_EQ(frame.requests[0].getHeight(), 613);
  ViewRect now;
  ASSERT_EQ(view->getSize(&now), kResultTrue);
  EXPECT_EQ(now.getWidth(), 1375);
  ASSERT_EQ(editorWindows(), 1u);
  EXPECT_EQ(editorWindowSize().width, 1375);
  EXPECT_EQ(editorWindowSize().height, 613);
  // Drawn at the new zoom: the first panel's lower left corner a quarter as far again out.
  const Box panel = layout.firstPanel();
  EXPECT_TRUE(
      pumpUntil([&] { return pixel((panel.left + 4) * 5 / 4, (panel.top + panel.height - 4) * 5 / 4) == kPanel; }));
  // The view keeps its size: a host asking for another gets this one.
  EXPECT_EQ(view->canResize(), kResultFalse);
  ViewRect other(0, 0, 500, 500);
  EXPECT_EQ(view->checkSizeConstraint(&other), kResultTrue);
  EXPECT_EQ(other.getWidth(), 1375);
  EXPECT_EQ(other.getHeight(), 613);
}

void HostedEditor::contentScaleMultipliesTheDrawing() {
  IPlugViewContentScaleSupport* scaling = nullptr;
  ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid, reinterpret_cast<void**>(&scaling)), kResultOk);
  EXPECT_EQ(scaling->setContentScaleFactor(1.5f), kResultTrue);
  scaling->release();
  ViewRect size;
  ASSERT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), 1650);
  EXPECT_EQ(size.getHeight(), 735);
  ASSERT_TRUE(attach());
  ASSERT_EQ(editorWindows(), 1u);
  EXPECT_EQ(editorWindowSize().width, 1650);
  const Box panel = layout.firstPanel();
  // The first panel's lower left corner lies half as far again from the window's corner.
  EXPECT_TRUE(pumpUntil([&] {
    return pixel((panel.left + 4) * 3 / 2, (panel.top + panel.height - 4) * 3 / 2) == kPanel &&
           pixel((panel.left + panel.width + 5) * 3 / 2, 20) == kBackground;
  }));
  // The mouse is taken in the same units: a drag on the scaled knob moves it.
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  drag(Box{knob.left * 3 / 2, knob.top * 3 / 2, knob.width * 3 / 2, knob.height * 3 / 2}, 60);
  expectOneGesture(kCutoff);
}

// Hosts close the editor before they terminate the plug-in, except where it matters most (crash
// recovery, a forced shutdown, a plug-in removed with its window open).
void HostedEditor::anEditorLeftOpenOutlivesTerminate() {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  ASSERT_EQ(plugin.terminate(), kResultOk);
  pump(200);  // the refresh's period four times over
  // The user goes on with the view: nothing reaches the plug-in, nor the host it had.
  const Box cutoff = layout.control<VSTGUI::CKnob>(kCutoff);
  ASSERT_GT(cutoff.width, 0);
  drag(cutoff, 60);
  wheel(1);
  pump(60);
  holdAlt(true);
  mouseDown();
  mouseUp();
  pump(60);
  holdAlt(false);
  EXPECT_TRUE(handler.edits.empty());
  EXPECT_EQ(plugin.component->terminate(), kResultOk);
  EXPECT_EQ(plugin.controller->createView(Vst::ViewType::kEditor), nullptr);
  remove();
  EXPECT_EQ(editorWindows(), 0u);
  EXPECT_FALSE(attach());  // nothing left to edit
  EXPECT_EQ(editorWindows(), 0u);
  EXPECT_EQ(view->setFrame(nullptr), kResultTrue);
  EXPECT_EQ(view->release(), 0u);
  view = nullptr;

  // Initialised again, the same object makes an editor that edits it.
  ASSERT_EQ(plugin.initialize(), kResultOk);
  ASSERT_EQ(plugin.controller->setComponentHandler(&handler), kResultTrue);
  view = plugin.controller->createView(Vst::ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->setFrame(&plugFrame()), kResultTrue);
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  drag(cutoff, 60);
  expectOneGesture(kCutoff, 2);
  EXPECT_LT(stateValue(plugin.getState(), kCutoff), 16000.0);
}

}  // namespace test_host
