// The editor on a Windows desktop, as a Windows host embeds it: a parent window, a plug-in frame
// and the thread's message loop, the mouse as posted messages, the pixels read back from the
// editor's window. Under wine the test runs with an X server and a wine server of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_layout.hpp"
#include "plugin_instance.hpp"
#include "plugin_module.hpp"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "state_bytes.hpp"
#include "win32_host.hpp"

using namespace Steinberg;

namespace test_host {
namespace {

constexpr uint32_t kBackground = 0x1e2126;  // the description's "background"
constexpr uint32_t kPanel = 0x2b3038;       // and "panel"
constexpr Vst::ParamID kCutoff = 40;
constexpr Vst::ParamID kResonance = 41;
constexpr Vst::ParamID kScaleGui = 131077;
constexpr int32_t kHelp = 132001;
constexpr const wchar_t* kEditorClass = L"TovekEditorWindow";

HMODULE pluginModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCWSTR>(sharedModule().symbol("GetPluginFactory")), &module);
  return module;
}

bool classRegistered() {
  WNDCLASSEXW description{};
  description.cbSize = sizeof(description);
  return GetClassInfoExW(pluginModule(), kEditorClass, &description) != FALSE;
}

// The editors' timers live on message-only windows of the editor's class.
int timerWindows() {
  int count = 0;
  for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, kEditorClass, nullptr); w;
       w = FindWindowExW(HWND_MESSAGE, w, kEditorClass, nullptr))
    ++count;
  return count;
}

class Win32Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = std::make_unique<ParentWindow>(1500, 800);
    ASSERT_NE(parent->handle(), nullptr);
    ASSERT_TRUE(plugin.created());
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ASSERT_EQ(plugin.controller->setComponentHandler(&handler), kResultTrue);
    view = plugin.controller->createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setFrame(&frame), kResultTrue);
  }
  void TearDown() override {
    mouse.reset();
    if (view) {
      if (attached) view->removed();
      view->setFrame(nullptr);
      view->release();
    }
    parent.reset();
  }

  bool attach() {
    attached = view->attached(parent->handle(), kPlatformTypeHWND) == kResultTrue;
    if (attached && !parent->children().empty()) mouse = std::make_unique<Mouse>(editor());
    return attached;
  }
  void remove() {
    mouse.reset();
    view->removed();
    attached = false;
  }
  HWND editor() const {
    const std::vector<HWND> children = parent->children();
    return children.empty() ? nullptr : children.front();
  }
  bool drawn() const {
    const Box panel = layout.firstPanel();
    return windowPixel(editor(), 2, 2) == kBackground &&
           windowPixel(editor(), panel.left + 4, panel.top + panel.height - 4) == kPanel;
  }
  std::vector<uint32_t> picture(const Box& b) const { return windowPixels(editor(), b.left, b.top, b.width, b.height); }
  // A left-button drag from the centre of a box, in steps, each step handled as it comes.
  void drag(const Box& b, int dy, int steps = 5) {
    mouse->moveTo(b.centreX(), b.centreY());
    pump(30);
    mouse->press();
    pump(30);
    for (int i = 1; i <= steps; ++i) {
      mouse->moveTo(b.centreX(), b.centreY() + dy * i / steps);
      pump(30);
    }
    mouse->release();
    pump(60);
  }
  void expectOneGesture(Vst::ParamID id) const {
    const std::string tag = std::to_string(id);
    ASSERT_GE(handler.edits.size(), 3u);
    EXPECT_EQ(handler.edits.front(), "begin " + tag);
    EXPECT_EQ(handler.edits.back(), "end " + tag);
    for (std::size_t i = 1; i + 1 < handler.edits.size(); ++i) EXPECT_EQ(handler.edits[i], "perform " + tag) << i;
  }

  std::unique_ptr<ParentWindow> parent;
  std::unique_ptr<Mouse> mouse;
  PlugFrame frame{[this](int w, int h) { parent->resize(w, h); }};
  ComponentHandler handler;
  PluginInstance plugin;
  IPlugView* view = nullptr;
  bool attached = false;
  Layout layout;
};

TEST_F(Win32Editor, OpensAsAChildOfTheHostWindowDrawsAndClosesAgain) {
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
  ASSERT_TRUE(attach());
  ASSERT_EQ(parent->children().size(), 1u);
  // A window of the module's own class, registered with the module's instance handle.
  wchar_t name[64] = {};
  GetClassNameW(editor(), name, 64);
  EXPECT_EQ(std::wstring(name), kEditorClass);
  EXPECT_EQ(reinterpret_cast<HMODULE>(GetClassLongPtrW(editor(), GCLP_HMODULE)), pluginModule());
  EXPECT_EQ(GetWindowLongPtrW(editor(), GWL_STYLE) & WS_CHILD, WS_CHILD);
  EXPECT_EQ(clientSize(editor()).cx, 1100);
  EXPECT_EQ(clientSize(editor()).cy, 490);
  EXPECT_TRUE(pumpUntil([&] { return drawn(); })) << std::hex << windowPixel(editor(), 2, 2);
  // Asked to draw itself elsewhere, it draws the same.
  const std::vector<uint32_t> printed = printedPixels(editor());
  EXPECT_EQ(printed, windowPixels(editor(), 0, 0, 1100, 490));
  EXPECT_EQ(timerWindows(), 1);
  remove();
  EXPECT_TRUE(parent->children().empty());
  EXPECT_EQ(timerWindows(), 0);
}

TEST_F(Win32Editor, TheRefreshTimerShowsHostAutomation) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kResonance);
  const std::vector<uint32_t> before = picture(knob);
  // The host moves the parameter; the editor shows it at its next refresh, without any input.
  ASSERT_EQ(plugin.controller->setParamNormalized(kResonance, 0.9), kResultOk);
  EXPECT_TRUE(pumpUntil([&] { return picture(knob) != before; }));
}

TEST_F(Win32Editor, OnlyWhatChangedIsDrawnAgain) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  constexpr uint32_t kOver = 0x0000ff;
  paintOver(editor(), RGB(0, 0, 255));
  pump(200);  // the refresh ticks, with nothing to show
  ASSERT_EQ(windowPixel(editor(), 2, 2), kOver);
  // Hovering the cutoff knob changes the help line, and only the help line is drawn again.
  const Box help = layout.control<VSTGUI::CTextLabel>(kHelp);
  const Box cutoff = layout.control<VSTGUI::CKnob>(kCutoff);
  mouse->moveTo(cutoff.centreX(), cutoff.centreY());
  EXPECT_TRUE(
      pumpUntil([&] { return windowPixel(editor(), help.left + help.width - 2, help.centreY()) == kBackground; }));
  EXPECT_EQ(windowPixel(editor(), 2, 2), kOver);
  EXPECT_EQ(windowPixel(editor(), cutoff.centreX(), cutoff.centreY()), kOver);
  EXPECT_EQ(windowPixel(editor(), help.left + help.width - 2, help.top - 3), kOver);
}

TEST_F(Win32Editor, DraggingTheCutoffKnobIsOneGestureThatTheEngineFollows) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  ASSERT_GT(knob.width, 0);
  const std::vector<uint32_t> before = picture(knob);
  drag(knob, 60);  // down: the cutoff starts at its maximum

  expectOneGesture(kCutoff);
  for (std::size_t i = 1; i < handler.performed.size(); ++i) EXPECT_LT(handler.performed[i], handler.performed[i - 1]);
  const double last = handler.performed.back();
  EXPECT_LT(last, 1.0);
  EXPECT_DOUBLE_EQ(plugin.controller->getParamNormalized(kCutoff), last);
  EXPECT_FLOAT_EQ(static_cast<float>(stateValue(plugin.getState(), kCutoff)),
                  static_cast<float>(plugin.controller->normalizedParamToPlain(kCutoff, last)));
  EXPECT_TRUE(pumpUntil([&] { return picture(knob) != before; }));
}

TEST_F(Win32Editor, TheDragHoldsTheMouseAndEndsWhenAnotherWindowTakesIt) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  mouse->moveTo(knob.centreX(), knob.centreY());
  mouse->press();
  pump(30);
  EXPECT_EQ(GetCapture(), editor());
  // Beyond the window's lower edge the drag goes on.
  mouse->moveTo(knob.centreX(), 600);
  pump(30);
  ASSERT_GE(handler.edits.size(), 2u);
  EXPECT_EQ(handler.edits.front(), "begin 40");
  EXPECT_EQ(handler.edits.back(), "perform 40");
  // Another window takes the mouse (a menu, another application): the gesture ends there.
  SetCapture(parent->handle());
  pump(30);
  EXPECT_EQ(handler.edits.back(), "end 40");
  ReleaseCapture();
  const std::size_t edits = handler.edits.size();
  mouse->release();
  pump(30);
  EXPECT_EQ(handler.edits.size(), edits);
  // The next drag is a gesture of its own.
  handler.edits.clear();
  drag(knob, -20);
  expectOneGesture(kCutoff);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32Editor, ShiftDragsTenTimesFinerAndTheWheelSteps) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kResonance);
  const double start = plugin.controller->getParamNormalized(kResonance);
  drag(knob, -40);
  const double coarse = plugin.controller->getParamNormalized(kResonance) - start;
  ASSERT_GT(coarse, 0.0);
  mouse->holdShift(true);
  drag(knob, -40);
  mouse->holdShift(false);
  const double fine = plugin.controller->getParamNormalized(kResonance) - start - coarse;
  EXPECT_NEAR(fine, coarse / 10, coarse / 100);

  handler.edits.clear();
  const double before = plugin.controller->getParamNormalized(kResonance);
  mouse->moveTo(knob.centreX(), knob.centreY());
  mouse->wheel(-1);
  pump(60);
  const double stepped = plugin.controller->getParamNormalized(kResonance);
  EXPECT_LT(stepped, before);
  expectOneGesture(kResonance);
  // A fine-grained wheel's parts of a notch make one step once they add up to a notch.
  handler.edits.clear();
  for (int i = 0; i < 3; ++i) mouse->wheel(-0.25);
  pump(60);
  EXPECT_TRUE(handler.edits.empty());
  mouse->wheel(-0.25);
  pump(60);
  expectOneGesture(kResonance);
  EXPECT_NEAR(before - stepped, stepped - plugin.controller->getParamNormalized(kResonance), 1e-6);
}

TEST_F(Win32Editor, HoverShowsTheHelpOfTheControlUnderThePointer) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box help = layout.control<VSTGUI::CTextLabel>(kHelp);
  ASSERT_GT(help.width, 0);
  const std::vector<uint32_t> first = picture(help);  // the help of the first entry
  const Box cutoff = layout.control<VSTGUI::CKnob>(kCutoff);
  mouse->moveTo(cutoff.centreX(), cutoff.centreY());
  ASSERT_TRUE(pumpUntil([&] { return picture(help) != first; }));
  const std::vector<uint32_t> cutoffHelp = picture(help);
  const Box resonance = layout.control<VSTGUI::CKnob>(kResonance);
  mouse->moveTo(resonance.centreX(), resonance.centreY());
  EXPECT_TRUE(pumpUntil([&] { return picture(help) != cutoffHelp && picture(help) != first; }));
  EXPECT_TRUE(handler.edits.empty());  // hovering edits nothing
}

TEST_F(Win32Editor, AltClickResetsTheControlUnderThePointer) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  drag(knob, 60);
  ASSERT_LT(plugin.controller->getParamNormalized(kCutoff), 1.0);
  const std::size_t edits = handler.edits.size();
  mouse->moveTo(knob.centreX(), knob.centreY());
  mouse->holdAlt(true);
  mouse->press();
  mouse->release();
  EXPECT_TRUE(pumpUntil([&] { return plugin.controller->getParamNormalized(kCutoff) == 1.0; }));
  mouse->holdAlt(false);
  EXPECT_EQ(handler.edits.size(), edits);  // no drag started
}

TEST_F(Win32Editor, ScaleGuiAsksTheHostForTheZoomedSize) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box size = layout.control<VSTGUI::CKnob>(static_cast<int32_t>(kScaleGui));
  ASSERT_GT(size.width, 0);
  // A fifth of the linear knob's travel: from "normal" to "large", a zoom of 1.25, asked for once
  // the drag is over.
  drag(size, -40, 4);
  ASSERT_TRUE(pumpUntil([&] { return !frame.requests.empty(); }));
  ASSERT_EQ(frame.requests.size(), 1u);
  EXPECT_EQ(frame.requests[0].getWidth(), 1375);
  EXPECT_EQ(frame.requests[0].getHeight(), 613);
  ViewRect now;
  ASSERT_EQ(view->getSize(&now), kResultTrue);
  EXPECT_EQ(now.getWidth(), 1375);
  EXPECT_EQ(clientSize(editor()).cx, 1375);
  EXPECT_EQ(clientSize(editor()).cy, 613);
  // Drawn at the new zoom: the first panel's lower left corner a quarter as far again out.
  const Box panel = layout.firstPanel();
  EXPECT_TRUE(pumpUntil([&] {
    return windowPixel(editor(), (panel.left + 4) * 5 / 4, (panel.top + panel.height - 4) * 5 / 4) == kPanel;
  }));
  EXPECT_EQ(view->canResize(), kResultFalse);
  ViewRect other(0, 0, 500, 500);
  EXPECT_EQ(view->checkSizeConstraint(&other), kResultTrue);
  EXPECT_EQ(other.getWidth(), 1375);
  EXPECT_EQ(other.getHeight(), 613);
}

TEST_F(Win32Editor, ContentScaleMultipliesTheDrawing) {
  IPlugViewContentScaleSupport* scaling = nullptr;
  ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid, reinterpret_cast<void**>(&scaling)), kResultOk);
  EXPECT_EQ(scaling->setContentScaleFactor(1.5f), kResultTrue);
  scaling->release();
  ViewRect size;
  ASSERT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), 1650);
  EXPECT_EQ(size.getHeight(), 735);
  ASSERT_TRUE(attach());
  EXPECT_EQ(clientSize(editor()).cx, 1650);
  const Box panel = layout.firstPanel();
  EXPECT_TRUE(pumpUntil([&] {
    return windowPixel(editor(), (panel.left + 4) * 3 / 2, (panel.top + panel.height - 4) * 3 / 2) == kPanel &&
           windowPixel(editor(), (panel.left + panel.width + 5) * 3 / 2, 20) == kBackground;
  }));
  // The mouse is taken in the same units: a drag on the scaled knob moves it.
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  drag(Box{knob.left * 3 / 2, knob.top * 3 / 2, knob.width * 3 / 2, knob.height * 3 / 2}, 60);
  expectOneGesture(kCutoff);
}

TEST_F(Win32Editor, MovedToAScreenOfAnotherScaleItAsksForItsNewSize) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  IPlugViewContentScaleSupport* scaling = nullptr;
  ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid, reinterpret_cast<void**>(&scaling)), kResultOk);
  EXPECT_EQ(scaling->setContentScaleFactor(2.0f), kResultTrue);
  scaling->release();
  ASSERT_EQ(frame.requests.size(), 1u);
  EXPECT_EQ(frame.requests[0].getWidth(), 2200);
  EXPECT_EQ(frame.requests[0].getHeight(), 980);
  EXPECT_EQ(clientSize(editor()).cx, 2200);
  EXPECT_EQ(clientSize(editor()).cy, 980);
  const Box panel = layout.firstPanel();
  EXPECT_TRUE(pumpUntil([&] {
    return windowPixel(editor(), (panel.left + 4) * 2, (panel.top + panel.height - 4) * 2) == kPanel &&
           windowPixel(editor(), (panel.left + panel.width + 5) * 2, 20) == kBackground;
  }));
}

TEST_F(Win32Editor, AParentThatIsNoWindowOrGoesAwayBreaksNothing) {
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(0x7ffe)), kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->attached(parent->handle(), kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(timerWindows(), 0);
  // The host destroys its window before it removes the view.
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  mouse.reset();
  DestroyWindow(parent->handle());
  pump(120);
  remove();
  EXPECT_EQ(timerWindows(), 0);
  // A new parent takes the editor again.
  parent = std::make_unique<ParentWindow>(1500, 800);
  ASSERT_TRUE(attach());
  EXPECT_TRUE(pumpUntil([&] { return drawn(); }));
}

TEST_F(Win32Editor, FiftyAttachRemoveCyclesLeaveNothingBehind) {
  for (int cycle = 0; cycle < 50; ++cycle) {
    ASSERT_TRUE(attach()) << cycle;
    ASSERT_TRUE(pumpUntil([&] { return drawn(); })) << cycle;
    remove();
    ASSERT_TRUE(parent->children().empty()) << cycle;
    // The window is drawn over by the next one only if this one went.
    InvalidateRect(parent->handle(), nullptr, TRUE);
    pump(5);
  }
  EXPECT_EQ(timerWindows(), 0);
}

TEST_F(Win32Editor, SeveralEditorsOpenAtOnce) {
  PluginInstance second;
  ASSERT_EQ(second.initialize(), kResultOk);
  IPlugView* other = second.controller->createView(Vst::ViewType::kEditor);
  ASSERT_NE(other, nullptr);
  ParentWindow otherParent(1200, 600, 100, 100);
  PlugFrame otherFrame;
  ASSERT_EQ(other->setFrame(&otherFrame), kResultTrue);
  ASSERT_TRUE(attach());
  ASSERT_EQ(other->attached(otherParent.handle(), kPlatformTypeHWND), kResultTrue);
  ASSERT_EQ(otherParent.children().size(), 1u);
  HWND otherEditor = otherParent.children().front();
  EXPECT_TRUE(pumpUntil([&] { return windowPixel(otherEditor, 2, 2) == kBackground && drawn(); }));
  EXPECT_EQ(timerWindows(), 2);
  EXPECT_EQ(other->removed(), kResultOk);
  EXPECT_TRUE(otherParent.children().empty());
  EXPECT_EQ(parent->children().size(), 1u);
  EXPECT_EQ(timerWindows(), 1);
  other->setFrame(nullptr);
  EXPECT_EQ(other->release(), 0u);
}

TEST(Win32EditorModule, TheWindowClassLivesFromTheFirstLoadToTheLastUnload) {
  ASSERT_TRUE(sharedModule().ok());
  EXPECT_TRUE(classRegistered());
  using Entry = bool(PLUGIN_API*)();
  auto init = reinterpret_cast<Entry>(sharedModule().symbol("InitDll"));
  auto exit = reinterpret_cast<Entry>(sharedModule().symbol("ExitDll"));
  ASSERT_TRUE(init && exit);
  // A second load registers nothing again; only the last unload takes the class away.
  ASSERT_TRUE(init());
  EXPECT_TRUE(classRegistered());
  ASSERT_TRUE(exit());
  EXPECT_TRUE(classRegistered());
  ASSERT_TRUE(exit());
  EXPECT_FALSE(classRegistered());
  ASSERT_TRUE(init());
  EXPECT_TRUE(classRegistered());
}

}  // namespace
}  // namespace test_host
