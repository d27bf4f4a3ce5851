// The editor in a real X server, as a Linux host embeds it: a parent window, a plug-in frame with
// a run loop, and the pointer moved through XTEST.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hosted_editor.hpp"
#include "plugin_instance.hpp"
#include "plugin_module.hpp"
#include "x11_host.hpp"

using namespace Steinberg;

namespace test_host {
namespace {

// Counts the entries in /proc/self/fd, which include "." and ".." and the descriptor opendir
// itself holds; these are the same on every call, so two counts still compare. Returns 0 if the
// directory cannot be opened.
int openFileDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

// Plays the host for the shared editor tests of HostedEditor: it supplies a parent window on a
// virtual X server, a plug frame tied to its own run loop, and pointer input through the overrides
// below.
class X11Editor : public HostedEditor {
 protected:
  // One server serves the whole suite, while each test opens its own display connection in SetUp.
  static void SetUpTestSuite() {
    // Xlib's own handler would end the test at the first protocol error.
    XSetErrorHandler([](Display*, XErrorEvent* error) {
      // The failure is recorded against the running test, and Xlib ignores the handler's return
      // value.
      ADD_FAILURE() << "X error " << static_cast<int>(error->error_code);
      return 0;
    });
    // A server that fails to start is not reported here but in each test's SetUp, through
    // running() and error().
    server = new Xvfb;
    // The plug-in connects to the server its host uses, which DISPLAY names.
    if (server->running()) setenv("DISPLAY", server->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  // The connection, parent and pointer are made before HostedEditor::SetUp runs, so they exist for
  // anything it reaches through the overrides.
  void SetUp() override {
    ASSERT_TRUE(server->running()) << server->error();
    display = XOpenDisplay(server->display().c_str());
    ASSERT_NE(display, nullptr);
    parent = std::make_unique<ParentWindow>(display, 1800, 1000);
    pointer = std::make_unique<Pointer>(display);
    HostedEditor::SetUp();
  }
  // Reverse order: the editor goes while its parent still exists, then the parent, and the
  // connection last, since ParentWindow works through it.
  void TearDown() override {
    HostedEditor::TearDown();
    parent.reset();
    if (display) XCloseDisplay(display);
  }

  PlugFrame& plugFrame() override { return frame; }
  // Embeds the view in the parent by its X window id, and keeps the outcome in attached.
  bool attach() override {
    attached = view->attached(parent->handle(), kPlatformTypeX11EmbedWindowID) == kResultTrue;
    return attached;
  }
  void remove() override {
    view->removed();
    attached = false;
  }
  // The parent lies at the screen's corner and the editor at the parent's: the parent's pixels
  // and the pointer's screen positions are the editor window's own.
  std::size_t editorWindows() const override { return parent->children().size(); }
  // Only the first child is measured; an empty Box is returned when there is no editor window, as
  // after remove().
  Box editorWindowSize() const override {
    const std::vector<Window> children = parent->children();
    return children.empty() ? Box{} : windowSize(children.front());
  }
  uint32_t pixel(int x, int y) const override { return parent->pixel(x, y); }
  std::vector<uint32_t> picture(const Box& b) const override {
    return parent->pixels(b.left, b.top, b.width, b.height);
  }
  void mouseTo(int x, int y) override { pointer->moveTo(x, y); }
  void mouseDown() override { pointer->press(); }
  void mouseUp() override { pointer->release(); }
  void wheel(int notches) override { pointer->wheel(notches); }
  void holdAlt(bool down) override { pointer->holdAlt(down); }
  void serve(int milliseconds) override { loop.pump(milliseconds); }
  bool serveUntil(const std::function<bool()>& condition, int milliseconds) override {
    return loop.pumpUntil(condition, milliseconds);
  }

  // x and y are relative to the window's parent; root, border and depth are read and dropped.
  Box windowSize(Window w) const {
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, w, &root, &x, &y, &width, &height, &border, &depth);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
  }

  // Shared by every test of the suite, created in SetUpTestSuite and deleted in TearDownTestSuite.
  static Xvfb* server;
  Display* display = nullptr;
  std::unique_ptr<ParentWindow> parent;
  std::unique_ptr<Pointer> pointer;
  RunLoop loop;
  // A resize request from the editor resizes the parent to match. The frame is declared after
  // loop, which it points at, because members are built in declaration order.
  PlugFrame frame{&loop, [this](int w, int h) { parent->resize(w, h); }};
};

Xvfb* X11Editor::server = nullptr;

// The editor opens at 1100 by 490 pixels. If drawing never shows, the pixel at (2, 2) is printed
// in hex to show what is there instead.
TEST_F(X11Editor, OpensAsAChildOfTheHostWindowDrawsAndClosesAgain) {
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
  ASSERT_TRUE(attach());
  const std::vector<Window> children = parent->children();
  ASSERT_EQ(children.size(), 1u);
  const Box size = windowSize(children.front());
  EXPECT_EQ(size.width, 1100);
  EXPECT_EQ(size.height, 490);
  EXPECT_TRUE(loop.pumpUntil([&] { return drawn(); })) << std::hex << parent->pixel(2, 2);
  // The connection's events and the 50 ms refresh come through the host's loop.
  EXPECT_EQ(loop.eventHandlers(), 1u);
  // There is exactly one timer, with an interval of 50 ms.
  EXPECT_EQ(loop.timerIntervals(), std::vector<int64_t>{50});
  // After removal the child window, the event handler and the timer must all be gone.
  remove();
  EXPECT_TRUE(parent->children().empty());
  EXPECT_EQ(loop.eventHandlers(), 0u);
  EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(X11Editor, DraggingTheCutoffKnobIsOneGestureThatTheEngineFollows) {
  draggingTheCutoffKnobIsOneGestureThatTheEngineFollows();
}

TEST_F(X11Editor, HoverShowsTheHelpOfTheControlUnderThePointer) { hoverShowsTheHelpOfTheControlUnderThePointer(); }

TEST_F(X11Editor, AltClickResetsTheControlUnderThePointer) { altClickResetsTheControlUnderThePointer(); }

TEST_F(X11Editor, AltClickOnTheHighPassWhileNotesSoundLeavesSilenceAfterThem) {
  altClickOnTheHighPassWhileNotesSoundLeavesSilenceAfterThem();
}

TEST_F(X11Editor, AltClickOnAReleaseSliderWithTheEditPassedOnPlaysAsAFreshInstance) {
  altClickOnAReleaseSliderWithTheEditPassedOnPlaysAsAFreshInstance();
}

TEST_F(X11Editor, TheWheelMovesADiscreteKnobOneWholeValueANotch) { theWheelMovesADiscreteKnobOneWholeValueANotch(); }

TEST_F(X11Editor, ScaleGuiAsksTheHostForTheZoomedSize) { scaleGuiAsksTheHostForTheZoomedSize(); }

TEST_F(X11Editor, ContentScaleMultipliesTheDrawing) { contentScaleMultipliesTheDrawing(); }

TEST_F(X11Editor, AnEditorLeftOpenOutlivesTerminate) { anEditorLeftOpenOutlivesTerminate(); }

// A frame made without a run loop: attached is refused and no child window appears. Setting the
// fixture's frame afterwards lets the same view open.
TEST_F(X11Editor, WithoutARunLoopTheEditorDoesNotOpen) {
  PlugFrame bare(nullptr);
  ASSERT_EQ(view->setFrame(&bare), kResultTrue);
  EXPECT_EQ(view->attached(parent->handle(), kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_TRUE(parent->children().empty());
  // With a run loop it opens.
  ASSERT_EQ(view->setFrame(&frame), kResultTrue);
  EXPECT_TRUE(attach());
}

TEST_F(X11Editor, AParentThatIsNoWindowOrGoesAwayBreaksNothing) {
  // An id 0x1000 past the parent's, taken to name no window on this server, so the attach must
  // fail and register no event handler.
  void* noWindow = reinterpret_cast<void*>(static_cast<uintptr_t>(parent->id() + 0x1000));
  EXPECT_EQ(view->attached(noWindow, kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(loop.eventHandlers(), 0u);
  // The host destroys its window before it removes the view.
  ASSERT_TRUE(attach());
  ASSERT_TRUE(loop.pumpUntil([&] { return drawn(); }));
  // The parent is destroyed while the editor is still attached. 120 ms of pumping covers more than
  // two 50 ms refresh ticks, so the editor meets the destroyed parent before remove().
  parent.reset();
  loop.pump(120);
  remove();
  EXPECT_EQ(loop.eventHandlers(), 0u);
  EXPECT_EQ(loop.timerCount(), 0u);
}

// Each cycle must attach, draw and remove again. The descriptor counts before and after the 50
// cycles must match, so a descriptor kept open by any cycle shows as a difference.
TEST_F(X11Editor, FiftyAttachRemoveCyclesLeaveNothingBehind) {
  const int descriptors = openFileDescriptors();
  for (int cycle = 0; cycle < 50; ++cycle) {
    ASSERT_TRUE(attach()) << cycle;
    ASSERT_TRUE(loop.pumpUntil([&] { return drawn(); })) << cycle;
    remove();
    ASSERT_TRUE(parent->children().empty()) << cycle;
    // The window is drawn over by the next one only if this one went.
    XClearWindow(display, parent->id());
  }
  EXPECT_EQ(loop.eventHandlers(), 0u);
  EXPECT_EQ(loop.timerCount(), 0u);
  EXPECT_EQ(openFileDescriptors(), descriptors);
}

// A second instance, initialised on its own and given its own parent and frame, shares the
// fixture's run loop, which must then carry two event handlers and two timers. Removing it must
// leave the first editor's window in place.
TEST_F(X11Editor, SeveralEditorsOpenAtOnce) {
  PluginInstance second;
  ASSERT_EQ(second.initialize(), kResultOk);
  IPlugView* other = second.controller->createView(Vst::ViewType::kEditor);
  ASSERT_NE(other, nullptr);
  // Placed at x 1200, 700 by 600: the first editor is 1100 wide, so the two windows do not
  // overlap.
  ParentWindow otherParent(display, 700, 600, 1200, 0);  // beside the first editor
  PlugFrame otherFrame(&loop);
  ASSERT_EQ(other->setFrame(&otherFrame), kResultTrue);
  ASSERT_TRUE(attach());
  ASSERT_EQ(other->attached(otherParent.handle(), kPlatformTypeX11EmbedWindowID), kResultTrue);
  EXPECT_TRUE(loop.pumpUntil([&] { return otherParent.pixel(2, 2) == kBackground && drawn(); }));
  EXPECT_EQ(loop.eventHandlers(), 2u);
  EXPECT_EQ(loop.timerCount(), 2u);
  EXPECT_EQ(other->removed(), kResultOk);
  EXPECT_TRUE(otherParent.children().empty());
  EXPECT_EQ(parent->children().size(), 1u);
  // The frame is cleared before the release, which must drop the last reference (count 0).
  other->setFrame(nullptr);
  EXPECT_EQ(other->release(), 0u);
}

}  // namespace
}  // namespace test_host
