/*
 * Tests how GuiParameter turns values into display text and how it maps between actual and
 * normalized values. The first test covers a meter with two decimals and units, a string list
 * whose default selects an index, and an integer default. The second covers an anti-log taper at
 * its limits, integer selection and clamping, and custom conversion lambdas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "guiparameter.h"
#include "kit/controlids.h"

TEST(GuiParameter, ValueTextsByType) {
  GuiParameter::Description meter;
  meter.id = hoveredParamId;
  meter.units = "Units";
  meter.type = GuiParameter::kMeter;
  GuiParameter hovered(meter);
  const std::pair<double, const char*> cases[] = {
      {5.0, "5.00 Units"}, {-1.0, "-1.00 Units"}, {132003.0, "132003.00 Units"}};
  for (const auto& [value, text] : cases) {
    hovered.setValue(value);
    EXPECT_EQ(hovered.valueText(), text);
  }
  // The default "normal" is the fourth of six entries, so the stored value is its index 3 and
  // valueText gives the name back.
  GuiParameter scale =
      GuiParameter::stringList(scaleGuiParamId, "Scale GUI", "tiny,small,medium,normal,large,giant", "normal", false);
  EXPECT_EQ(scale.getValue(), 3.0);
  EXPECT_EQ(scale.valueText(), "normal");
  GuiParameter::Description count;
  count.type = GuiParameter::kInt;
  count.min = 1;
  count.max = 16;
  count.defaultValue = 6;
  EXPECT_EQ(GuiParameter(count).valueText(), "6");
}

TEST(GuiParameter, NormalizedMappingStaysInRange) {
  GuiParameter::Description release;
  release.min = 0.001;
  release.max = 10.0;
  release.defaultValue = 0.0;
  release.taper = GuiParameter::kAntiLog;
  GuiParameter p(release);
  EXPECT_EQ(p.getValue(), 0.0);
  EXPECT_EQ(p.defaultNormalized(), 0.0);
  // NaN and values above max are expected to give 0 and 1, which keeps normalized values within
  // [0, 1] whatever the input.
  EXPECT_EQ(p.actualToNormalized(NAN), 0.0);
  EXPECT_EQ(p.actualToNormalized(20.0), 1.0);
  EXPECT_NEAR(p.normalizedToActual(p.actualToNormalized(2.5)), 2.5, 1e-12);
  // With the anti-log taper, halfway along the travel must land below the linear midpoint of about
  // 5.0005.
  EXPECT_LT(p.normalizedToActual(0.5), 0.001 + (10.0 - 0.001) / 2);  // more travel for short times

  GuiParameter::Description selector;
  selector.type = GuiParameter::kInt;
  selector.max = 3.0;
  GuiParameter s(selector);
  // An integer parameter gives the whole number 2 for 0.6; 1.5, past the normalized range, is held
  // at max 3.
  EXPECT_EQ(s.normalizedToActual(0.6), 2.0);
  EXPECT_EQ(s.normalizedToActual(1.5), 3.0);

  GuiParameter::Description own;
  // With both lambdas set, the description's own mappings replace the built-in ones: 25 gives
  // 0.25, and 0.5 gives 50.
  own.toNormalized = [](double a) { return a / 100.0; };
  own.toActual = [](double n) { return n * 100.0; };
  GuiParameter o(own);
  EXPECT_EQ(o.actualToNormalized(25.0), 0.25);
  EXPECT_EQ(o.normalizedToActual(0.5), 50.0);
}
