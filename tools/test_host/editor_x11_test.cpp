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

#include "editor_layout.hpp"
#include "plugin_instance.hpp"
#include "plugin_module.hpp"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "state_bytes.hpp"
#include "vstgui/vstgui.h"
#include "x11_host.hpp"

using namespace Steinberg;

namespace test_host {
namespace {

constexpr uint32_t kBackground = 0x1e2126;  // the description's "background"
constexpr uint32_t kPanel = 0x2b3038;       // and "panel"
constexpr Vst::ParamID kCutoff = 40;
constexpr Vst::ParamID kResonance = 41;
constexpr Vst::ParamID kScaleGui = 131077;
constexpr int32_t kHelp = 132001;

int openFileDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

class X11Editor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Xlib's own handler would end the test at the first protocol error.
    XSetErrorHandler([](Display*, XErrorEvent* error) {
      ADD_FAILURE() << "X error " << static_cast<int>(error->error_code);
      return 0;
    });
    server = new Xvfb;
    // The plug-in connects to the server its host uses, which DISPLAY names.
    if (server->running()) setenv("DISPLAY", server->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(server->running()) << server->error();
    display = XOpenDisplay(server->display().c_str());
    ASSERT_NE(display, nullptr);
    parent = std::make_unique<ParentWindow>(display, 1800, 1000);
    pointer = std::make_unique<Pointer>(display);
    ASSERT_TRUE(plugin.created());
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ASSERT_EQ(plugin.controller->setComponentHandler(&handler), kResultTrue);
    view = plugin.controller->createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setFrame(&frame), kResultTrue);
  }
  void TearDown() override {
    if (view) {
      if (attached) view->removed();
      view->setFrame(nullptr);
      view->release();
    }
    parent.reset();
    if (display) XCloseDisplay(display);
  }

  bool attach() {
    attached = view->attached(parent->handle(), kPlatformTypeX11EmbedWindowID) == kResultTrue;
    return attached;
  }
  void remove() {
    view->removed();
    attached = false;
  }
  bool drawn() const {
    const Box panel = layout.firstPanel();
    return parent->pixel(2, 2) == kBackground && parent->pixel(panel.left + 4, panel.top + panel.height - 4) == kPanel;
  }
  std::vector<uint32_t> picture(const Box& b) const { return parent->pixels(b.left, b.top, b.width, b.height); }
  // A left-button drag from the centre of a box, in steps, each step served by the run loop.
  void drag(const Box& b, int dy, int steps = 5) {
    pointer->moveTo(b.centreX(), b.centreY());
    loop.pump(30);
    pointer->press();
    loop.pump(30);
    for (int i = 1; i <= steps; ++i) {
      pointer->moveTo(b.centreX(), b.centreY() + dy * i / steps);
      loop.pump(30);
    }
    pointer->release();
    loop.pump(60);
  }
  Box windowSize(Window w) const {
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, w, &root, &x, &y, &width, &height, &border, &depth);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
  }

  static Xvfb* server;
  Display* display = nullptr;
  std::unique_ptr<ParentWindow> parent;
  std::unique_ptr<Pointer> pointer;
  RunLoop loop;
  PlugFrame frame{&loop, [this](int w, int h) { parent->resize(w, h); }};
  ComponentHandler handler;
  PluginInstance plugin;
  IPlugView* view = nullptr;
  bool attached = false;
  Layout layout;
};

Xvfb* X11Editor::server = nullptr;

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
  EXPECT_EQ(loop.timerIntervals(), std::vector<int64_t>{50});
  remove();
  EXPECT_TRUE(parent->children().empty());
  EXPECT_EQ(loop.eventHandlers(), 0u);
  EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(X11Editor, DraggingTheCutoffKnobIsOneGestureThatTheEngineFollows) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(loop.pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  ASSERT_GT(knob.width, 0);
  const std::vector<uint32_t> before = picture(knob);
  drag(knob, 60);  // down: the cutoff starts at its maximum

  ASSERT_GE(handler.edits.size(), 4u);
  EXPECT_EQ(handler.edits.front(), "begin 40");
  EXPECT_EQ(handler.edits.back(), "end 40");
  for (std::size_t i = 1; i + 1 < handler.edits.size(); ++i) EXPECT_EQ(handler.edits[i], "perform 40") << i;
  for (std::size_t i = 1; i < handler.performed.size(); ++i) EXPECT_LT(handler.performed[i], handler.performed[i - 1]);
  const double last = handler.performed.back();
  EXPECT_LT(last, 1.0);
  EXPECT_DOUBLE_EQ(plugin.controller->getParamNormalized(kCutoff), last);
  // The core holds the new cutoff (the state carries the core's values), and the knob shows it.
  EXPECT_FLOAT_EQ(static_cast<float>(stateValue(plugin.getState(), kCutoff)),
                  static_cast<float>(plugin.controller->normalizedParamToPlain(kCutoff, last)));
  EXPECT_TRUE(loop.pumpUntil([&] { return picture(knob) != before; }));
}

TEST_F(X11Editor, HoverShowsTheHelpOfTheControlUnderThePointer) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(loop.pumpUntil([&] { return drawn(); }));
  const Box help = layout.control<VSTGUI::CTextLabel>(kHelp);
  ASSERT_GT(help.width, 0);
  const std::vector<uint32_t> first = picture(help);  // the help of the first entry
  pointer->moveTo(layout.control<VSTGUI::CKnob>(kCutoff).centreX(), layout.control<VSTGUI::CKnob>(kCutoff).centreY());
  ASSERT_TRUE(loop.pumpUntil([&] { return picture(help) != first; }));
  const std::vector<uint32_t> cutoff = picture(help);
  const Box resonance = layout.control<VSTGUI::CKnob>(kResonance);
  pointer->moveTo(resonance.centreX(), resonance.centreY());
  EXPECT_TRUE(loop.pumpUntil([&] { return picture(help) != cutoff && picture(help) != first; }));
  EXPECT_TRUE(handler.edits.empty());  // hovering edits nothing
}

TEST_F(X11Editor, AltClickResetsTheControlUnderThePointer) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(loop.pumpUntil([&] { return drawn(); }));
  const Box knob = layout.control<VSTGUI::CKnob>(kCutoff);
  drag(knob, 60);
  ASSERT_LT(plugin.controller->getParamNormalized(kCutoff), 1.0);
  const std::size_t edits = handler.edits.size();
  pointer->moveTo(knob.centreX(), knob.centreY());
  pointer->holdAlt(true);
  pointer->press();
  pointer->release();
  pointer->holdAlt(false);
  EXPECT_TRUE(loop.pumpUntil([&] { return plugin.controller->getParamNormalized(kCutoff) == 1.0; }));
  EXPECT_EQ(handler.edits.size(), edits);  // no drag started
}

TEST_F(X11Editor, ScaleGuiAsksTheHostForTheZoomedSize) {
  ASSERT_TRUE(attach());
  ASSERT_TRUE(loop.pumpUntil([&] { return drawn(); }));
  const Box size = layout.control<VSTGUI::CKnob>(static_cast<int32_t>(kScaleGui));
  ASSERT_GT(size.width, 0);
  // A fifth of the linear knob's travel: from "normal" to "large", a zoom of 1.25, asked for once
  // the drag is over.
  drag(size, -40, 4);
  ASSERT_TRUE(loop.pumpUntil([&] { return !frame.requests.empty(); }));
  ASSERT_EQ(frame.requests.size(), 1u);
  EXPECT_EQ(frame.requests[0].getWidth(), 1375);
  EXPECT_EQ(frame.requests[0].getHeight(), 613);
  ViewRect now;
  ASSERT_EQ(view->getSize(&now), kResultTrue);
  EXPECT_EQ(now.getWidth(), 1375);
  const std::vector<Window> children = parent->children();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(windowSize(children.front()).width, 1375);
  EXPECT_EQ(windowSize(children.front()).height, 613);
  // The view keeps its size: a host asking for another gets this one.
  EXPECT_EQ(view->canResize(), kResultFalse);
  ViewRect other(0, 0, 500, 500);
  EXPECT_EQ(view->checkSizeConstraint(&other), kResultTrue);
  EXPECT_EQ(other.getWidth(), 1375);
  EXPECT_EQ(other.getHeight(), 613);
}

TEST_F(X11Editor, ContentScaleMultipliesTheDrawing) {
  IPlugViewContentScaleSupport* scaling = nullptr;
  ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid, reinterpret_cast<void**>(&scaling)), kResultOk);
  EXPECT_EQ(scaling->setContentScaleFactor(1.5f), kResultTrue);
  scaling->release();
  ViewRect size;
  ASSERT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), 1650);
  EXPECT_EQ(size.getHeight(), 735);
  ASSERT_TRUE(attach());
  ASSERT_EQ(parent->children().size(), 1u);
  EXPECT_EQ(windowSize(parent->children().front()).width, 1650);
  const Box panel = layout.firstPanel();
  // The first panel's lower left corner lies half as far again from the window's corner.
  EXPECT_TRUE(loop.pumpUntil([&] {
    return parent->pixel((panel.left + 4) * 3 / 2, (panel.top + panel.height - 4) * 3 / 2) == kPanel &&
           parent->pixel((panel.left + panel.width + 5) * 3 / 2, 20) == kBackground;
  }));
}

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
  void* noWindow = reinterpret_cast<void*>(static_cast<uintptr_t>(parent->id() + 0x1000));
  EXPECT_EQ(view->attached(noWindow, kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(loop.eventHandlers(), 0u);
  // The host destroys its window before it removes the view.
  ASSERT_TRUE(attach());
  ASSERT_TRUE(loop.pumpUntil([&] { return drawn(); }));
  parent.reset();
  loop.pump(120);
  remove();
  EXPECT_EQ(loop.eventHandlers(), 0u);
  EXPECT_EQ(loop.timerCount(), 0u);
}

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

TEST_F(X11Editor, SeveralEditorsOpenAtOnce) {
  PluginInstance second;
  ASSERT_EQ(second.initialize(), kResultOk);
  IPlugView* other = second.controller->createView(Vst::ViewType::kEditor);
  ASSERT_NE(other, nullptr);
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
  other->setFrame(nullptr);
  EXPECT_EQ(other->release(), 0u);
}

}  // namespace
}  // namespace test_host
