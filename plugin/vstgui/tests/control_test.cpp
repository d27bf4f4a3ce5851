/*
 * Checks controls against their listeners and the mouse: tag change notices, range clamping, step
 * rounding, modifier clicks, switch positions, knob drags in linear and circular mode, Shift for
 * fine drags and wheel steps, and what labels and knobs draw. Knob drags go through a CFrame,
 * whose knob mode picks linear or circular dragging.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vstgui/vstgui.h"

using namespace VSTGUI;

namespace {
// Records each listener call as text so a test can compare the whole sequence. modifierAnswer is
// what a modifier click returns.
struct TagLog : IControlListener {
  std::vector<std::string> events;
  int32_t modifierAnswer = 0;
  void valueChanged(CControl* c) override { events.push_back("value " + std::to_string(c->getValue())); }
  void controlTagWillChange(CControl* c) override { events.push_back("will " + std::to_string(c->getTag())); }
  void controlTagDidChange(CControl* c) override { events.push_back("did " + std::to_string(c->getTag())); }
  int32_t controlModifierClicked(CControl*, CButtonState) override {
    events.push_back("modifier");
    return modifierAnswer;
  }
};
}  // namespace

TEST(CControl, TagChangeTellsTheListenerBeforeAndAfter) {
  TagLog log;
  CControl c(CRect(0, 0, 10, 10), &log, 3);
  c.setTag(9);
  // The listener hears the old tag before the change and the new one after. Once the listener is
  // removed, setTag(4) adds nothing to the log.
  EXPECT_EQ(log.events, (std::vector<std::string>{"will 3", "did 9"}));
  c.setListener(nullptr);
  c.setTag(4);
  EXPECT_EQ(log.events.size(), 2u);
}

TEST(CControl, ValueStaysInItsRange) {
  CControl c(CRect(0, 0, 10, 10));
  c.setMin(-1.0f);
  c.setMax(3.0f);
  // Values clamp to [-1, 3]: 5 gives 3, -7 gives -1, and NaN gives the minimum, -1.
  const float cases[][2] = {{5.0f, 3.0f}, {-7.0f, -1.0f}, {NAN, -1.0f}, {1.0f, 1.0f}};
  for (const auto& k : cases) {
    c.setValue(k[0]);
    EXPECT_EQ(c.getValue(), k[1]) << k[0];
  }
  // Normalized 0.75 maps to -1 + 0.75 × 4 = 2.
  c.setValueNormalized(0.75f);
  EXPECT_FLOAT_EQ(c.getValue(), 2.0f);
  EXPECT_FLOAT_EQ(c.getValueNormalized(), 0.75f);
}

TEST(CControl, ModifierClickUsedByTheListenerIsNotAlsoAValueChange) {
  TagLog log;
  log.modifierAnswer = 1;
  COnOffButton b(CRect(0, 0, 10, 10), &log, 1);
  CPoint p(5, 5);
  // A nonzero answer means the listener took the click, so the button neither toggles nor reports
  // a value.
  b.onMouseDown(p, kLButton | kAlt);
  EXPECT_EQ(log.events, (std::vector<std::string>{"modifier"}));
  EXPECT_FALSE(b.isOn());
  log.modifierAnswer = 0;
  log.events.clear();
  // With the answer back at 0, the click toggles the button on and reports value 1.
  b.onMouseDown(p, kLButton | kShift);
  EXPECT_TRUE(b.isOn());
  EXPECT_EQ(log.events.back(), "value 1.000000");
}

TEST(CVerticalSwitch, EachQuarterIsAPosition) {
  TagLog log;
  CVerticalSwitch s(CRect(0, 0, 20, 80), &log, 1, nullptr, 4);
  // The switch is 80 high with 4 positions, 20 each. y 75 falls in the fourth quarter, position 3
  // of 0 to 3, so the value is 1. y 45 is position 2, value 2/3, and y 25 is position 1, value
  // 1/3.
  const std::pair<double, float> cases[] = {{75, 1.0f}, {45, 2.0f / 3.0f}, {25, 1.0f / 3.0f}, {0, 0.0f}};
  for (const auto& [y, value] : cases) {
    CPoint p(5, y);
    s.onMouseDown(p, kLButton);
    s.onMouseUp(p, kLButton);
    EXPECT_FLOAT_EQ(s.getValue(), value) << y;
  }
  EXPECT_EQ(s.getPosition(), 0);
}

TEST(CVerticalSwitch, ADragFarPastAVeryShortSwitchStopsAtItsEnds) {
  CVerticalSwitch s(CRect(0, 0, 20, 1e-300), nullptr, 1, nullptr, 4);
  CPoint press(5, 0);
  s.onMouseDown(press, kLButton);
  // Even on a switch 1e-300 high, a drag 50 down or 1e300 down ends at 1, and a drag 50 up ends at
  // 0.
  const std::pair<double, float> cases[] = {{50, 1.0f}, {-50, 0.0f}, {1e300, 1.0f}};
  for (const auto& [y, value] : cases) {
    CPoint p(5, y);
    s.onMouseMoved(p, kLButton);
    EXPECT_FLOAT_EQ(s.getValue(), value) << y;
  }
  s.onMouseUp(press, kLButton);
}

TEST(CKnob, LinearModeFollowsVerticalDrag) {
  CFrame frame(CRect(0, 0, 100, 100));
  frame.setKnobMode(kLinearMode);
  auto* knob = new CKnob(CRect(0, 0, 40, 40), nullptr, 1, nullptr);
  frame.addView(knob);
  knob->setValue(0.5f);
  CPoint p(20, 20);
  frame.onMouseDown(p, kLButton);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
  // Moving up a quarter of kLinearRange adds a quarter of the value range, so 0.5 becomes 0.75.
  // The press alone changes nothing.
  CPoint q(20, 20 - CKnob::kLinearRange / 4);
  frame.onMouseMoved(q, kLButton);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
  frame.onMouseUp(q, kLButton);
  EXPECT_FALSE(knob->isEditing());
}

TEST(CKnob, ShiftMakesADragTenTimesFinerWithoutAJump) {
  CFrame frame(CRect(0, 0, 100, 100));
  frame.setKnobMode(kLinearMode);
  auto* knob = new CKnob(CRect(0, 0, 40, 40), nullptr, 1, nullptr);
  frame.addView(knob);
  knob->setValue(0.5f);
  const double step = CKnob::kLinearRange / 10;  // a tenth of the range, unshifted
  CPoint p(20, 30);
  frame.onMouseDown(p, kLButton);
  CPoint q(20, 30 - step);
  frame.onMouseMoved(q, kLButton);
  // One unshifted tenth of kLinearRange adds 0.1.
  EXPECT_FLOAT_EQ(knob->getValue(), 0.6f);
  frame.onMouseMoved(q, kLButton | kShift);  // Shift pressed: the value stays
  EXPECT_FLOAT_EQ(knob->getValue(), 0.6f);
  CPoint r(20, 30 - 2 * step);
  frame.onMouseMoved(r, kLButton | kShift);
  // With Shift, the same distance adds a tenth as much: 0.6 + 0.01 = 0.61.
  EXPECT_FLOAT_EQ(knob->getValue(), 0.61f);
  frame.onMouseMoved(r, kLButton);  // let go of Shift: again no jump
  EXPECT_FLOAT_EQ(knob->getValue(), 0.61f);
  frame.onMouseUp(r, kLButton);
}

TEST(Controls, WheelStepsTheValueAsOneEdit) {
  struct Log : IControlListener {
    std::vector<std::string> events;
    void valueChanged(CControl*) override { events.push_back("value"); }
    void controlBeginEdit(CControl*) override { events.push_back("begin"); }
    void controlEndEdit(CControl*) override { events.push_back("end"); }
  };
  struct Case {
    const char* what;
    std::function<CControl*(Log*)> make;
    float start, distance;
    int32_t buttons;
    float after;
    int32_t steps = 0;
  };
  const auto knob = [](Log* l) { return new CKnob(CRect(0, 0, 40, 40), l, 1, nullptr); };
  const auto slider = [](Log* l) { return new CVerticalSlider(CRect(0, 0, 20, 90), l, 1, 0, 1, nullptr, nullptr); };
  // Continuous knob notches are 0.05, or a tenth of that with Shift. The slider also moves 0.05 a
  // notch, so 2 notches add 0.1. A wheel step up on the switch goes from position 2 to 1, so the
  // value goes from 2/3 to 1/3.
  const Case cases[] = {
      {"knob up", knob, 0.5f, 1.0f, 0, 0.55f},
      {"knob down, fine", knob, 0.5f, -1.0f, kShift, 0.495f},
      {"slider", slider, 0.5f, 2.0f, 0, 0.6f},
      {"switch up a position", [](Log* l) { return new CVerticalSwitch(CRect(0, 0, 20, 80), l, 1, nullptr, 4); },
       2.0f / 3.0f, 1.0f, 0, 1.0f / 3.0f},
      // A notch is a whole step, more or less than the continuous notch, with Shift too.
      {"stepped knob up", knob, 5.0f / 15, 1.0f, 0, 6.0f / 15, 15},
      {"stepped knob down, fine", knob, 5.0f / 15, -1.0f, kShift, 4.0f / 15, 15},
      {"knob of two steps", knob, 0.5f, 1.0f, 0, 1.0f, 2},
      {"knob of a hundred steps", knob, 0.5f, -1.0f, 0, 0.49f, 100},
      {"stepped slider, two notches", slider, 0.0f, 2.0f, 0, 2.0f / 7, 7},
  };
  for (const Case& c : cases) {
    Log log;
    std::unique_ptr<CControl> control(c.make(&log));
    // Steps are set before the start value. With 15 steps, one notch moves 5/15 to 6/15, or down
    // to 4/15 even with Shift. With 2 steps, one notch from 0.5 reaches 1. With 100 steps, one
    // notch is 0.01.
    control->setStepCount(c.steps);
    control->setValue(c.start);
    EXPECT_TRUE(control->onMouseWheel(CPoint(5, 5), c.distance, c.buttons)) << c.what;
    EXPECT_FLOAT_EQ(control->getValue(), c.after) << c.what;
    // Each wheel event is reported as one edit: begin, one value change, end.
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value", "end"})) << c.what;
  }
}

TEST(CControl, AStepCountHoldsTheValueOnItsSteps) {
  struct Case {
    float min, max;
    int32_t steps;
    float given, held;
  };
  // As the plug-in rounds a discrete parameter: 1 to 16 voices (15 steps), -1 to 1 (2 steps).
  // clang-format off
  const Case cases[] = {
      {0, 1, 15, 0.38333f, 6.0f / 15},  // 6.75 voices play 7
      {0, 1, 15, 0.36f, 5.0f / 15},     // 6.4 play 6
      {0, 1, 15, 1.0f, 1.0f},
      {-1, 1, 2, 0.3f, 0.0f},
      {-1, 1, 2, 0.5f, 1.0f},  // a half step goes up
      {-1, 1, 2, -0.6f, -1.0f},
      {-1, 1, 2, NAN, -1.0f},
      {0, 1, 0, 0.38333f, 0.38333f},  // no steps: continuous
  };
  // clang-format on
  for (const Case& c : cases) {
    CControl control(CRect(0, 0, 10, 10));
    control.setMin(c.min);
    control.setMax(c.max);
    control.setStepCount(c.steps);
    // With 15 steps over 0 to 1, 0.38333 × 15 = 5.75 rounds to 6 and 0.36 × 15 = 5.4 rounds to 5.
    // With 2 steps over -1 to 1 the steps are 1 apart, so 0.3 goes to 0, 0.5 rounds up to 1, -0.6
    // goes to -1, and NaN goes to the minimum.
    control.setValue(c.given);
    EXPECT_FLOAT_EQ(control.getValue(), c.held) << c.given << " in " << c.steps << " steps";
  }
  // A value held before the steps are known goes to its step, and back to continuous it stays.
  CControl control(CRect(0, 0, 10, 10));
  control.setValue(0.38333f);
  control.setStepCount(15);
  EXPECT_FLOAT_EQ(control.getValue(), 6.0f / 15);
  control.setStepCount(0);
  control.setValue(0.38333f);
  EXPECT_FLOAT_EQ(control.getValue(), 0.38333f);
}

TEST(CKnob, ASteppedKnobDragsAndDrawsFromStepToStep) {
  struct Log : IControlListener {
    std::vector<float> values;
    void valueChanged(CControl* c) override { values.push_back(c->getValue()); }
  } log;
  CFrame frame(CRect(0, 0, 100, 100));
  frame.setKnobMode(kLinearMode);
  auto* knob = new CKnob(CRect(0, 0, 40, 40), &log, 1, nullptr);
  frame.addView(knob);
  knob->setStepCount(15);
  knob->setValue(5.0f / 15);
  // Each move is measured from the press and rounded to whole steps of kLinearRange/15. So 0.6 of
  // a step rounds to one step, 3 steps give 8/15, and -0.2 of a step rounds back to 5/15.
  const double step = CKnob::kLinearRange / 15;
  const std::pair<double, float> moves[] = {
      {0.4 * step, 5.0f / 15},  // less than half a step: the knob stays
      {0.6 * step, 6.0f / 15},
      {3.0 * step, 8.0f / 15},
      {-0.2 * step, 5.0f / 15},
  };
  CPoint p(20, 20);
  frame.onMouseDown(p, kLButton);
  for (const auto& [up, value] : moves) {
    CPoint q(20, 20 - up);
    frame.onMouseMoved(q, kLButton);
    EXPECT_FLOAT_EQ(knob->getValue(), value) << up;
  }
  frame.onMouseUp(p, kLButton);
  // The log has no entry for the first move, which left the value on 5/15.
  EXPECT_EQ(log.values, (std::vector<float>{6.0f / 15, 8.0f / 15, 5.0f / 15}));
  // The value arc (drawn after the track) sweeps the step's part of 270 degrees.
  CRecordingDrawContext context;
  knob->draw(&context);
  std::vector<double> sweeps;
  for (const auto& op : context.operations()) {
    if (op.kind == CRecordingDrawContext::Operation::Kind::Arc) sweeps.push_back(op.endAngle - op.startAngle);
  }
  // Two arcs are drawn: the track, then the value arc of 270 × 5/15 = 90 degrees.
  ASSERT_EQ(sweeps.size(), 2u);
  EXPECT_NEAR(sweeps[1], 270.0 * 5 / 15, 1e-4);
}

TEST(CSlider, ShiftMovesTheHandleFinelyWithoutAJump) {
  CVerticalSlider s(CRect(0, 0, 20, 110), nullptr, 1, 0, 1, nullptr, nullptr);  // travel 100
  s.setValue(0.5f);
  CPoint press(10, 100);  // far from the handle: a plain click would jump there
  s.onMouseDown(press, kLButton | kShift);
  EXPECT_FLOAT_EQ(s.getValue(), 0.5f);
  CPoint up(10, 50);
  s.onMouseMoved(up, kLButton | kShift);
  // With Shift, the press does not move the value. Dragging 50 pixels up over a travel of 100 is
  // half the range, and a tenth of that adds 0.05.
  EXPECT_FLOAT_EQ(s.getValue(), 0.55f);
  s.onMouseUp(up, kLButton);
}

TEST(CKnob, CircularModeTakesTheMouseAngle) {
  CFrame frame(CRect(0, 0, 100, 100));
  frame.setKnobMode(kCircularMode);
  auto* knob = new CKnob(CRect(0, 0, 40, 40), nullptr, 1, nullptr);
  frame.addView(knob);
  CPoint top(20, 0);  // straight up is the middle of the sweep
  frame.onMouseDown(top, kLButton);
  // Straight up from the centre (20, 20) is the middle of the sweep, value 0.5.
  EXPECT_NEAR(knob->getValue(), 0.5f, 1e-6);
  CPoint right(40, 20);  // three quarters
  frame.onMouseMoved(right, kLButton);
  // The right edge is 90 degrees clockwise from the top, so the value is 0.5 + 90/270 = 5/6.
  EXPECT_NEAR(knob->getValue(), 5.0f / 6.0f, 1e-6);
}

TEST(CTextLabel, DrawsItsTextNotItsValue) {
  CTextLabel label(CRect(0, 0, 50, 10), "hello");
  label.setValue(0.25f);
  CRecordingDrawContext context;
  label.draw(&context);
  // The label draws only its text, while a CParamDisplay draws its formatted value.
  EXPECT_EQ(context.strings(), std::vector<std::string>{"hello"});
  CParamDisplay display(CRect(0, 0, 50, 10));
  display.setValue(0.25f);
  context.clear();
  display.draw(&context);
  EXPECT_EQ(context.strings(), std::vector<std::string>{"0.25"});
}

TEST(CTextLabel, SetTextInvalidatesOnlyOnChange) {
  CTextLabel label(CRect(0, 0, 50, 10), "a");
  label.setDirty(false);
  // Setting equal text leaves the label clean, and different text marks it dirty.
  label.setText("a");
  EXPECT_FALSE(label.isDirty());
  label.setText("b");
  EXPECT_TRUE(label.isDirty());
}
