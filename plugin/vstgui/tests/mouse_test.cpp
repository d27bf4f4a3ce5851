/*
 * Tests how a frame routes mouse events. A registered observer sees every down and move first, and
 * when it answers that a down is handled, the event goes no further. Otherwise the click reaches
 * the topmost visible, mouse-enabled view under it, in that view's own coordinates. The fixture
 * puts a 20 by 110 slider in a container at (100, 100), and the slider reports each value change
 * and each edit begin and end to a listener.
 */
#include <gtest/gtest.h>

#include "vstgui/vstgui.h"

using namespace VSTGUI;

namespace {
// downAnswer lets a test choose whether the frame sees the observer as having taken each down.
struct Observer : IMouseObserver {
  CMouseEventResult downAnswer = kMouseEventNotHandled;
  std::vector<CPoint> downs;
  std::vector<CPoint> moves;
  CMouseEventResult onMouseMoved(CFrame*, const CPoint& where, const CButtonState&) override {
    moves.push_back(where);
    return kMouseEventNotHandled;
  }
  CMouseEventResult onMouseDown(CFrame*, const CPoint& where, const CButtonState&) override {
    downs.push_back(where);
    return downAnswer;
  }
};

// If values stays empty and begins stays at zero, no click got through to the slider.
struct Listener : IControlListener {
  std::vector<float> values;
  int begins = 0;
  int ends = 0;
  void valueChanged(CControl* c) override { values.push_back(c->getValue()); }
  void controlBeginEdit(CControl*) override { ++begins; }
  void controlEndEdit(CControl*) override { ++ends; }
};

struct Fixture : ::testing::Test {
  CFrame frame{CRect(0, 0, 300, 300)};
  Listener listener;
  Observer observer;
  CViewContainer* box = new CViewContainer(CRect(100, 100, 200, 200));
  CVerticalSlider* slider = new CVerticalSlider(CRect(0, 0, 20, 110), &listener, 7, 0, 1, nullptr, nullptr);

  // Opening with a null parent needs no platform window. The observer is registered only after the
  // views are in place.
  void SetUp() override {
    frame.open(nullptr);
    box->addView(slider);
    frame.addView(box);
    frame.registerMouseObserver(&observer);
  }
  // The observer is a member destroyed before the frame, so it must be unregistered here or the
  // frame would keep a dangling pointer.
  void TearDown() override { frame.unregisterMouseObserver(&observer); }
  CMouseEventResult down(CPoint p, int32_t buttons = kLButton) { return frame.onMouseDown(p, buttons); }
  CMouseEventResult move(CPoint p, int32_t buttons = kLButton) { return frame.onMouseMoved(p, buttons); }
  CMouseEventResult up(CPoint p) { return frame.onMouseUp(p, kLButton); }
};
}  // namespace

// Frame point (110, 105) is (10, 5) inside the slider, because the box starts at (100, 100).
TEST_F(Fixture, ObserverHearsFirstAndAHandledMouseDownGoesNoFurther) {
  observer.downAnswer = kMouseEventHandled;
  EXPECT_EQ(down({110, 105}), kMouseEventHandled);
  ASSERT_EQ(observer.downs.size(), 1u);
  EXPECT_EQ(observer.downs[0], CPoint(110, 105));
  EXPECT_TRUE(listener.values.empty());
  EXPECT_EQ(listener.begins, 0);
}

TEST_F(Fixture, UnhandledMouseDownReachesTheControlInItsOwnCoordinates) {
  // The handle is 10 high: travel 100, so y = 5 is the top (1.0) and y = 105 the bottom (0.0).
  EXPECT_EQ(down({110, 105}), kMouseEventHandled);
  EXPECT_EQ(observer.downs.size(), 1u);
  ASSERT_EQ(listener.values.size(), 1u);
  EXPECT_FLOAT_EQ(listener.values[0], 1.0f);
  // Frame y 155 is slider y 55, halfway between 5 (1.0) and 105 (0.0), so the value is 0.5.
  move({110, 155});
  EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
  up({110, 155});
  EXPECT_EQ(listener.begins, 1);
  EXPECT_EQ(listener.ends, 1);
  // The move made during the drag is still reported to the observer.
  EXPECT_EQ(observer.moves.size(), 1u);
}

// (110, 150) lies inside the slider, so only the disabled mouse or the hidden container can
// explain the lack of a handled click.
TEST_F(Fixture, HiddenOrMouseDisabledControlsGetNoClick) {
  slider->setMouseEnabled(false);
  EXPECT_EQ(down({110, 150}), kMouseEventNotHandled);
  slider->setMouseEnabled(true);
  box->setVisible(false);
  EXPECT_EQ(down({110, 150}), kMouseEventNotHandled);
  EXPECT_TRUE(listener.values.empty());
}

TEST_F(Fixture, TopmostChildTakesTheClick) {
  auto* over = new CVerticalSlider(CRect(0, 0, 20, 110), &listener, 8, 0, 1, nullptr, nullptr);
  box->addView(over);
  down({110, 105});
  EXPECT_FLOAT_EQ(over->getValue(), 1.0f);
  EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
  // With two children, z-order 1 puts the slider on top. The up before the next down ends the drag
  // started on the other slider.
  box->changeViewZOrder(slider, 1);
  up({110, 105});
  down({110, 105});
  EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
}

// At value 0 the kBottom style puts the handle at the bottom, 100 to 110. The offset shifts only
// x, by -20.
TEST(CSlider, HandleOffsetMovesOnlyTheDrawnHandle) {
  CVerticalSlider s(CRect(0, 0, 20, 110), nullptr, 1, 0, 1, nullptr, nullptr);
  s.setValue(0.0f);
  EXPECT_EQ(s.getHandleRect(), CRect(0, 100, 20, 110));
  s.setOffsetHandle({-20, 0});
  EXPECT_EQ(s.getHandleRect(), CRect(-20, 100, 0, 110));
  EXPECT_EQ(s.getStyle() & CSlider::kBottom, CSlider::kBottom);
}
