// The editor on a Windows desktop, as a Windows host embeds it: a parent window, a plug-in frame
// and the thread's message loop, the mouse as posted messages, the pixels read back from the
// editor's window. Under wine the test runs with an X server and a wine server of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosted_editor.hpp"
#include "plugin_instance.hpp"
#include "plugin_module.hpp"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "win32_host.hpp"

using namespace Steinberg;

namespace test_host {
namespace {

// The class name the module registers its editor windows under; the tests compare window classes
// and look up timer windows by it.
constexpr const wchar_t* kEditorClass = L"TovekEditorWindow";

// Finds the plug-in module through the address of its `GetPluginFactory` export.
// `GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT` makes the lookup take no reference, so it cannot
// keep the module loaded. The handle stays null if the lookup fails.
HMODULE pluginModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCWSTR>(sharedModule().symbol("GetPluginFactory")), &module);
  return module;
}

// True only while the editor class is registered under the module's own instance handle; a class
// registered under another handle is not found.
bool classRegistered() {
  WNDCLASSEXW description{};
  description.cbSize = sizeof(description);
  return GetClassInfoExW(pluginModule(), kEditorClass, &description) != FALSE;
}

// The editors' timers live on message-only windows of the editor's class.
int timerWindows() {
  // Walks the message-only windows one by one, each search starting after the previous match,
  // until `FindWindowExW` returns null.
  int count = 0;
  for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, kEditorClass, nullptr); w;
       w = FindWindowExW(HWND_MESSAGE, w, kEditorClass, nullptr))
    ++count;
  return count;
}

// Supplies the Windows hooks that `HostedEditor`'s shared scenarios call: a host parent window, a
// `PlugFrame` that resizes that parent, and a `Mouse` that posts messages to the editor window.
class Win32Editor : public HostedEditor {
 protected:
  // The parent window is made before the base setup. A null handle fails the assertion, which
  // returns before `HostedEditor::SetUp` runs.
  void SetUp() override {
    parent = std::make_unique<ParentWindow>(1500, 800);
    ASSERT_NE(parent->handle(), nullptr);
    HostedEditor::SetUp();
  }
  // Teardown runs in reverse order. The mouse goes first because it targets the editor window, and
  // the parent goes last, after the view is torn down.
  void TearDown() override {
    mouse.reset();
    HostedEditor::TearDown();
    parent.reset();
  }

  PlugFrame& plugFrame() override { return frame; }
  // Only `kResultTrue` counts as attached. A `Mouse` is made only once a child window exists, and
  // it is bound to that window; until then `mouse` is null.
  bool attach() override {
    attached = view->attached(parent->handle(), kPlatformTypeHWND) == kResultTrue;
    if (attached && !parent->children().empty()) mouse = std::make_unique<Mouse>(editor());
    return attached;
  }
  // The mouse is dropped before `removed()`, since the window it posts to is about to go.
  void remove() override {
    mouse.reset();
    view->removed();
    attached = false;
  }
  // The editor is the parent's first child window; null before attach and after remove.
  HWND editor() const {
    const std::vector<HWND> children = parent->children();
    return children.empty() ? nullptr : children.front();
  }
  std::size_t editorWindows() const override { return parent->children().size(); }
  // Reports the editor's client area with origin (0, 0), the coordinates `pixel` and `picture`
  // read in.
  Box editorWindowSize() const override {
    const SIZE size = clientSize(editor());
    return {0, 0, static_cast<int>(size.cx), static_cast<int>(size.cy)};
  }
  uint32_t pixel(int x, int y) const override { return windowPixel(editor(), x, y); }
  std::vector<uint32_t> picture(const Box& b) const override {
    return windowPixels(editor(), b.left, b.top, b.width, b.height);
  }
  void mouseTo(int x, int y) override { mouse->moveTo(x, y); }
  void mouseDown() override { mouse->press(); }
  void mouseUp() override { mouse->release(); }
  void wheel(int notches) override { mouse->wheel(notches); }
  void holdAlt(bool down) override { mouse->holdAlt(down); }
  void serve(int milliseconds) override { test_host::pump(milliseconds); }
  bool serveUntil(const std::function<bool()>& condition, int milliseconds) override {
    return test_host::pumpUntil(condition, milliseconds);
  }

  std::unique_ptr<ParentWindow> parent;
  std::unique_ptr<Mouse> mouse;
  // When the plug-in asks for a new size, the parent window is resized to it.
  PlugFrame frame{nullptr, [this](int w, int h) { parent->resize(w, h); }};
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
  // On failure the message shows the pixel at (2, 2) in hex.
  EXPECT_TRUE(pumpUntil([&] { return drawn(); })) << std::hex << pixel(2, 2);
  // Asked to draw itself elsewhere, it draws the same.
  const std::vector<uint32_t> printed = printedPixels(editor());
  EXPECT_EQ(printed, windowPixels(editor(), 0, 0, 1100, 490));
  // While one editor is attached there is exactly one timer window; after removal there is none.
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
  // `RGB` packs a COLORREF as 0x00BBGGRR, so blue is 0x00FF0000 as written. `pixel` reads it back
  // as 0x0000FF, which is 0xRRGGBB order.
  constexpr uint32_t kOver = 0x0000ff;
  paintOver(editor(), RGB(0, 0, 255));
  pump(200);  // the refresh ticks, with nothing to show
  ASSERT_EQ(pixel(2, 2), kOver);
  // Hovering the cutoff knob changes the help line, and only the help line is drawn again.
  const Box help = layout.control<VSTGUI::CTextLabel>(kHelp);
  const Box cutoff = layout.control<VSTGUI::CKnob>(kCutoff);
  mouse->moveTo(cutoff.centreX(), cutoff.centreY());
  // Waits until the help line's right edge is repainted in the background colour. The points still
  // blue afterwards (the corner, the knob, and a point 3 pixels above the help line) show that
  // nothing else was drawn again.
  EXPECT_TRUE(pumpUntil([&] { return pixel(help.left + help.width - 2, help.centreY()) == kBackground; }));
  EXPECT_EQ(pixel(2, 2), kOver);
  EXPECT_EQ(pixel(cutoff.centreX(), cutoff.centreY()), kOver);
  EXPECT_EQ(pixel(help.left + help.width - 2, help.top - 3), kOver);
}

TEST_F(Win32Editor, DraggingTheCutoffKnobIsOneGestureThatTheEngineFollows) {
  draggingTheCutoffKnobIsOneGestureThatTheEngineFollows();
}

TEST_F(Win32Editor, TheDragHoldsTheMouseAndEndsWhenAnotherWindowTakesIt) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  mouse->moveTo(knob.centreX(), knob.centreY());
  mouse->press();
  pump(30);
  // Pressing on the knob makes the editor window capture the mouse.
  EXPECT_EQ(GetCapture(), editor());
  // Beyond the window's lower edge the drag goes on.
  mouse->moveTo(knob.centreX(), 600);
  pump(30);
  // The drag so far must have opened a gesture on id 40 and be in the middle of it.
  ASSERT_GE(handler.edits.size(), 2u);
  EXPECT_EQ(handler.edits.front(), "begin 40");
  EXPECT_EQ(handler.edits.back(), "perform 40");
  // Another window takes the mouse (a menu, another application): the gesture ends there.
  SetCapture(parent->handle());
  pump(30);
  // Losing the capture ends the gesture even though the button is still down.
  EXPECT_EQ(handler.edits.back(), "end 40");
  ReleaseCapture();
  const std::size_t edits = handler.edits.size();
  mouse->release();
  pump(30);
  // The release after the capture was lost must add no edit, such as a second "end".
  EXPECT_EQ(handler.edits.size(), edits);
  // The next drag is a gesture of its own.
  handler.edits.clear();
  drag(knob, -20);
  expectOneGesture(kCutoff);
  // A drag that ends normally releases the capture.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32Editor, ShiftDragsTenTimesFinerAndTheWheelSteps) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kResonance);
  const double start = plugin.controller->getParamNormalized(kResonance);
  // A 40-pixel drag in this direction must raise the value, or the ratio checked below means
  // nothing.
  drag(knob, -40);
  const double coarse = plugin.controller->getParamNormalized(kResonance) - start;
  ASSERT_GT(coarse, 0.0);
  mouse->holdShift(true);
  drag(knob, -40);
  mouse->holdShift(false);
  const double fine = plugin.controller->getParamNormalized(kResonance) - start - coarse;
  // The fine drag must move a tenth of the coarse one, within a hundredth of it: coarse 0.2 allows
  // 0.018 to 0.022.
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
  // Three quarter notches add up to 0.75, so no edit is made. The fourth brings the total to 1.0,
  // which makes one step of the same size as the whole notch.
  for (int i = 0; i < 3; ++i) mouse->wheel(-0.25);
  pump(60);
  EXPECT_TRUE(handler.edits.empty());
  mouse->wheel(-0.25);
  pump(60);
  expectOneGesture(kResonance);
  EXPECT_NEAR(before - stepped, stepped - plugin.controller->getParamNormalized(kResonance), 1e-6);
}

// These tests run scenarios defined in `HostedEditor` on top of this fixture's hooks.
TEST_F(Win32Editor, HoverShowsTheHelpOfTheControlUnderThePointer) { hoverShowsTheHelpOfTheControlUnderThePointer(); }

TEST_F(Win32Editor, AltClickResetsTheControlUnderThePointer) { altClickResetsTheControlUnderThePointer(); }

TEST_F(Win32Editor, AltClickOnTheHighPassWhileNotesSoundLeavesSilenceAfterThem) {
  altClickOnTheHighPassWhileNotesSoundLeavesSilenceAfterThem();
}

TEST_F(Win32Editor, AltClickOnAReleaseSliderWithTheEditPassedOnPlaysAsAFreshInstance) {
  altClickOnAReleaseSliderWithTheEditPassedOnPlaysAsAFreshInstance();
}

TEST_F(Win32Editor, TheWheelMovesADiscreteKnobOneWholeValueANotch) { theWheelMovesADiscreteKnobOneWholeValueANotch(); }

TEST_F(Win32Editor, ScaleGuiAsksTheHostForTheZoomedSize) { scaleGuiAsksTheHostForTheZoomedSize(); }

TEST_F(Win32Editor, ContentScaleMultipliesTheDrawing) { contentScaleMultipliesTheDrawing(); }

TEST_F(Win32Editor, AnEditorLeftOpenOutlivesTerminate) { anEditorLeftOpenOutlivesTerminate(); }

// Scale 2 doubles the 1100×490 editor, so the frame is asked once for 2200×980. The frame's
// callback resizes the parent, and the editor's client area follows.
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
  // Layout coordinates are at the normal zoom and are doubled here. The first point is 4 units
  // inside the panel's lower left corner, and the second is 5 units right of the panel, 20 pixels
  // down.
  EXPECT_TRUE(pumpUntil([&] {
    return pixel((panel.left + 4) * 2, (panel.top + panel.height - 4) * 2) == kPanel &&
           pixel((panel.left + panel.width + 5) * 2, 20) == kBackground;
  }));
}

TEST_F(Win32Editor, AParentThatIsNoWindowOrGoesAwayBreaksNothing) {
  // Neither a handle that names no window nor the X11 type on a Windows handle may attach, and no
  // timer window may be left behind.
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(0x7ffe)), kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->attached(parent->handle(), kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(timerWindows(), 0);
  // The host destroys its window before it removes the view.
  ASSERT_TRUE(attach());
  ASSERT_TRUE(pumpUntil([&] { return drawn(); }));
  // The mouse goes before the parent is destroyed, since the editor window it targets goes with
  // the parent.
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
  // Each of the 50 cycles must leave no child window behind. After the last cycle, no timer window
  // may remain either.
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

// A second instance with its own parent window, offset to (100, 100), and its own frame. Each
// editor has its own timer window, and removing one leaves the other's window and timer in place.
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
  // The frame is cleared before the view is released; 0 from `release` means no reference to the
  // view remains.
  other->setFrame(nullptr);
  EXPECT_EQ(other->release(), 0u);
}

// `InitDll` and `ExitDll` count loads on top of the one the shared module already holds. The extra
// `init` makes two loads, the first `exit` leaves one with the class still registered, and the
// second `exit` removes it. The final `init` registers the class again and leaves the module
// loaded.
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
