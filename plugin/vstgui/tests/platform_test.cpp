// A frame in a platform window, and timers on the platform's loop, against a stand-in platform
// that records what the toolkit asks of it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vstgui/vstgui.h"

using namespace VSTGUI;

namespace {
// Records each size, scale factor and invalid rect the frame sends. It keeps the callback so a
// test can feed it window mouse events.
struct Window : IPlatformFrame {
  IPlatformFrameCallback* callback = nullptr;
  std::vector<CRect> sizes;
  std::vector<double> scales;
  std::vector<CRect> invalid;
  bool setSize(const CRect& pixels) override {
    sizes.push_back(pixels);
    return true;
  }
  void setScaleFactor(double factor) override { scales.push_back(factor); }
  void invalidRect(const CRect& rect) override { invalid.push_back(rect); }
};

// Each Timer raises the shared count when made and lowers it when destroyed, so the count equals
// the number of live platform timers.
struct Timer : IPlatformTimer {
  int* alive;
  explicit Timer(int* count) : alive(count) { ++*alive; }
  ~Timer() override { --*alive; }
};

// window is a plain pointer to the Window handed to the frame; the frame holds the unique_ptr.
struct Platform : IPlatformFactory {
  Window* window = nullptr;
  CRect openedWith;
  int timers = 0;
  uint32_t period = 0;
  std::function<void()> tick;
  std::unique_ptr<IPlatformFrame> createFrame(IPlatformFrameCallback* callback, const CRect& pixels, void* parent,
                                              PlatformType, IPlatformFrameConfig*) override {
    // With no parent handle, no platform window is made.
    if (!parent) return nullptr;
    auto made = std::make_unique<Window>();
    made->callback = callback;
    window = made.get();
    openedWith = pixels;
    return made;
  }
  // Keeps the last period and tick callback so a test can check the period and fire a tick by
  // hand.
  std::unique_ptr<IPlatformTimer> createTimer(uint32_t periodMs, std::function<void()> onTick) override {
    period = periodMs;
    tick = std::move(onTick);
    return std::make_unique<Timer>(&timers);
  }
};

// The factory is cleared after each test so it never points at a destroyed Platform.
struct Installed : ::testing::Test {
  Platform platform;
  void SetUp() override { setPlatformFactory(&platform); }
  void TearDown() override { setPlatformFactory(nullptr); }
};

// Only its address is used, as a non-null parent handle.
int parentWindow = 0;
}  // namespace

// Scale 2 makes the 200 by 100 frame open at 400 by 200 pixels. After zoom 1.5, the scale sent is
// 1.5 × 2 = 3, and size 300 by 150 at scale 2 gives a 600 by 300 window.
TEST_F(Installed, FrameOpensInAPlatformWindowOfItsPixelSize) {
  CFrame frame(CRect(0, 0, 200, 100));
  frame.setScaleFactor(2.0);
  ASSERT_TRUE(frame.open(&parentWindow, PlatformType::kX11EmbedWindowID));
  ASSERT_NE(platform.window, nullptr);
  EXPECT_EQ(platform.openedWith, CRect(0, 0, 400, 200));
  EXPECT_EQ(platform.window->scales.back(), 2.0);
  // The zoom multiplies the drawing; the frame's new size sizes the window.
  frame.setZoom(1.5);
  frame.setSize(300, 150);
  EXPECT_EQ(platform.window->scales.back(), 3.0);
  EXPECT_EQ(platform.window->sizes.back(), CRect(0, 0, 600, 300));
}

TEST_F(Installed, InvalidViewsReachTheWindowInFrameCoordinates) {
  CFrame frame(CRect(0, 0, 200, 100));
  auto* box = new CViewContainer(CRect(50, 20, 150, 80));
  auto* label = new CTextLabel(CRect(10, 5, 40, 15), "a");
  box->addView(label);
  frame.addView(box);
  ASSERT_TRUE(frame.open(&parentWindow, PlatformType::kX11EmbedWindowID));
  // Clearing drops the invalidations made while opening, so only the one from setText is counted.
  platform.window->invalid.clear();
  label->setText("b");
  ASSERT_EQ(platform.window->invalid.size(), 1u);
  // The label's (10, 5)-(40, 15), offset by the box's origin (50, 20), gives (60, 25)-(90, 35).
  EXPECT_EQ(platform.window->invalid[0], CRect(60, 25, 90, 35));
}

TEST_F(Installed, WindowMouseReachesTheViews) {
  CFrame frame(CRect(0, 0, 200, 100));
  auto* button = new COnOffButton(CRect(10, 10, 30, 30));
  auto* knob = new CKnob(CRect(50, 10, 90, 50), nullptr, 1, nullptr);
  frame.addView(button);
  frame.addView(knob);
  ASSERT_TRUE(frame.open(&parentWindow, PlatformType::kX11EmbedWindowID));
  IPlatformFrameCallback* window = platform.window->callback;
  CPoint where(20, 20);
  window->platformOnMouseDown(where, kLButton);
  EXPECT_TRUE(button->isOn());
  // (70, 30) lies in the knob, and one wheel step moves it from 0 to kWheelStep. (5, 80) lies in
  // no view, so the wheel event is unhandled.
  EXPECT_TRUE(window->platformOnMouseWheel(CPoint(70, 30), 1.0f, 0));
  EXPECT_FLOAT_EQ(knob->getValue(), CKnob::kWheelStep);
  EXPECT_FALSE(window->platformOnMouseWheel(CPoint(5, 80), 1.0f, 0));  // over nothing
}

// Without a factory, opening in a parent window fails, yet opening with no parent still succeeds.
TEST_F(Installed, WithoutAWindowTheFrameDoesNotOpen) {
  setPlatformFactory(nullptr);
  CFrame frame(CRect(0, 0, 200, 100));
  EXPECT_FALSE(frame.open(&parentWindow, PlatformType::kX11EmbedWindowID));
  EXPECT_FALSE(frame.isOpen());
  CFrame headless(CRect(0, 0, 200, 100));
  EXPECT_TRUE(headless.open(nullptr));
}

// No platform timer exists until start. stop destroys it, and the restarted one goes away when the
// CVSTGUITimer leaves scope.
TEST_F(Installed, TimerRunsOnThePlatformLoopWhileStarted) {
  int calls = 0;
  {
    CVSTGUITimer timer([&](CVSTGUITimer*) { ++calls; }, 50, false);
    EXPECT_EQ(platform.timers, 0);
    ASSERT_TRUE(timer.start());
    EXPECT_EQ(platform.timers, 1);
    EXPECT_EQ(platform.period, 50u);
    platform.tick();
    EXPECT_EQ(calls, 1);
    timer.stop();
    EXPECT_EQ(platform.timers, 0);
    timer.start();
  }
  EXPECT_EQ(platform.timers, 0);  // a timer that goes away stops
}
