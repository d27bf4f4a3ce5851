// How each control class must look, whatever backend draws it: the cases every backend's drawing
// test runs over its own picture type. A Picture is made from a view, its size in pixels and the
// pixels per unit (one unless given), on black, and gives width(), height() and at(x, y) as a
// CColor; a backend names the few probe points its anti-aliasing moves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "vstgui/ctheme.h"
#include "vstgui/vstgui.h"

namespace VSTGUI::drawing_cases {

struct Probe {
  int x, y;
};

// Pixels that are not black within [x0, x1) by [y0, y1).
template <typename Picture>
int litPixels(const Picture& picture, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const CColor c = picture.at(x, y);
      if (c.red > 40 || c.green > 40 || c.blue > 40) ++lit;
    }
  }
  return lit;
}

// The arc has radius 18 around (20, 20): straight up is half way, three o'clock five sixths.
// afterStart lies just after the start at the lower left, where the backend's edge leaves it.
template <typename Picture>
void knobValueArcFollowsTheValue(Probe afterStart) {
  struct Case {
    float value;
    int x, y;
    bool lit;
  };
  const Case cases[] = {
      {0.25f, 20, 2, false},
      {0.75f, 20, 2, true},
      {0.8f, 38, 20, false},
      {0.9f, 38, 20, true},
      {0.0f, afterStart.x, afterStart.y, false},
      {0.1f, afterStart.x, afterStart.y, true},
  };
  for (const Case& c : cases) {
    CKnob knob(CRect(0, 0, 40, 40), nullptr, 1, nullptr);
    knob.setValue(c.value);
    const Picture picture(knob, 40, 40);
    EXPECT_EQ(picture.at(c.x, c.y), c.lit ? theme::kValue : theme::kTrack) << c.value << " at " << c.x << ", " << c.y;
  }
}

// handle: more points of the handle that the backend draws in the full colour (its edges, where a
// backend does not blend them).
template <typename Picture>
void sliderFillsItsTrackUpToAPlainHandle(std::initializer_list<Probe> handle = {}) {
  // A slider page's handle bitmap has no pixels: a plain handle is drawn in its place.
  CVerticalSlider slider(CRect(0, 0, 20, 90), nullptr, 1, 0, 1, std::make_shared<CBitmap>("missing.bmp"), nullptr);
  slider.setValue(0.5f);  // handle 40 to 50
  const Picture picture(slider, 20, 90);
  EXPECT_EQ(picture.at(10, 70), theme::kValue);  // below the handle: the value part
  EXPECT_EQ(picture.at(10, 20), theme::kTrack);  // above it
  EXPECT_EQ(picture.at(4, 43), theme::kPointer);
  EXPECT_EQ(picture.at(10, 45), theme::kHandleLine);
  EXPECT_EQ(picture.at(10, 43), theme::kPointer);
  for (const Probe& p : handle) EXPECT_EQ(picture.at(p.x, p.y), theme::kPointer) << p.x << ", " << p.y;
}

template <typename Picture>
void buttonIsLitWhileOn() {
  for (const bool on : {false, true}) {
    COnOffButton button(CRect(0, 0, 18, 18));
    button.setValue(on ? 1.0f : 0.0f);
    const Picture picture(button, 18, 18);
    EXPECT_EQ(picture.at(9, 9), on ? theme::kLit : theme::kBody) << on;
  }
}

template <typename Picture>
void switchLightsOnlyTheSelectedSegment() {
  // Four segments of 20 in a switch 80 high.
  for (int position = 0; position < 4; ++position) {
    CVerticalSwitch selector(CRect(0, 0, 20, 80), nullptr, 1, nullptr, 4);
    selector.setValueNormalized(static_cast<float>(position) / 3.0f);
    const Picture picture(selector, 20, 80);
    for (int segment = 0; segment < 4; ++segment)
      EXPECT_EQ(picture.at(10, 20 * segment + 10), segment == position ? theme::kLit : theme::kBody)
          << position << " " << segment;
  }
}

template <typename Picture>
void textIsDrawnInsideTheLabelOnItsAlignedSide() {
  struct Case {
    CHoriTxtAlign align;
    int left, right;  // the part of the label that carries the text
  };
  const Case cases[] = {{kLeftText, 20, 80}, {kCenterText, 80, 140}, {kRightText, 140, 200}};
  for (const Case& c : cases) {
    CTextLabel label(CRect(20, 10, 200, 30), "OSC");
    label.setFont(std::make_shared<const CFontDesc>("DejaVu Sans", 12.0));
    label.setFontColor(kWhiteCColor);
    label.setBackColor(kTransparentCColor);
    label.setStyle(CParamDisplay::kNoFrame);
    label.setHoriAlign(c.align);
    const Picture picture(label, 220, 40);
    EXPECT_GT(litPixels(picture, c.left, 10, c.right, 30), 20) << c.align;
    EXPECT_EQ(litPixels(picture, 0, 0, 220, 40), litPixels(picture, c.left, 10, c.right, 30)) << c.align;
  }
}

// Where white text on black lies along the line, in units: the middle of its ink and how far the
// ink spreads on either side (the standard deviation). A pixel's ink is its red channel, taken as
// spread evenly over the pixel's width, which the spread leaves out again.
struct InkSpread {
  double middle = 0.0;
  double spread = 0.0;
};

template <typename Picture>
InkSpread inkSpread(const Picture& picture, double scale) {
  double ink = 0.0, sum = 0.0, squares = 0.0;
  for (int x = 0; x < picture.width(); ++x) {
    double column = 0.0;
    for (int y = 0; y < picture.height(); ++y) column += picture.at(x, y).red / 255.0;
    const double at = (x + 0.5) / scale;
    ink += column;
    sum += column * at;
    squares += column * at * at;
  }
  if (ink <= 0.0) return {};
  const double middle = sum / ink;
  const double pixel = 1.0 / scale;
  return {middle, std::sqrt(std::max(0.0, squares / ink - middle * middle - pixel * pixel / 12.0))};
}

// A label zoomed keeps its proportions: its letters lie where the unzoomed label's do, times the
// zoom. Rounding each letter's advance, or the font's size, at the scaled size moves the later
// letters, and gaps open or close between them ("HPFCUTOFF"). tolerance: how far (in units) the
// middle and the spread of the ink may move, for anti-aliasing measures an edge to a fraction of
// a pixel only, and a backend that puts each letter on a whole pixel moves it by up to half of one.
template <typename Picture>
void textKeepsItsProportionsAtEveryScale(double tolerance) {
  auto measure = [](double scale) {
    CTextLabel label(CRect(10, 10, 190, 30), "HPF CUTOFF");
    label.setFont(std::make_shared<const CFontDesc>("DejaVu Sans", 10.0));  // the editor's labels
    label.setFontColor(kWhiteCColor);
    label.setBackColor(kTransparentCColor);
    label.setStyle(CParamDisplay::kNoFrame);
    label.setHoriAlign(kCenterText);
    const Picture picture(label, static_cast<int>(std::ceil(200 * scale)), static_cast<int>(std::ceil(40 * scale)),
                          scale);
    return inkSpread(picture, scale);
  };
  const InkSpread normal = measure(1.0);
  ASSERT_GT(normal.spread, 10.0);
  // The editor's zooms from tiny to giant, and some of them on a screen of 1.5 or 2 pixels a unit.
  for (const double scale : {0.65, 0.75, 0.85, 1.25, 1.5, 0.975, 1.3, 2.0}) {
    const InkSpread zoomed = measure(scale);
    EXPECT_NEAR(zoomed.middle, normal.middle, tolerance) << "scale " << scale;
    EXPECT_NEAR(zoomed.spread, normal.spread, tolerance) << "scale " << scale;
  }
}

template <typename Picture>
void paramDisplayDrawsItsValueText() {
  CParamDisplay display(CRect(0, 0, 60, 16));
  display.setFontColor(kWhiteCColor);
  display.setBackColor(kBlackCColor);
  display.setFrameColor(kBlackCColor);
  const Picture empty(display, 60, 16);
  display.setValueToStringFunction([](float, std::string& text) {
    text = "800 Hz";
    return true;
  });
  const Picture shown(display, 60, 16);
  EXPECT_GT(litPixels(empty, 0, 0, 60, 16), 0);  // "0.00"
  EXPECT_NE(litPixels(shown, 0, 0, 60, 16), litPixels(empty, 0, 0, 60, 16));
}

template <typename Picture>
void panelHasItsBackgroundAndALighterEdgeAndClipsItsChildren() {
  CFrame frame(CRect(0, 0, 120, 120));
  auto* editor = new CViewContainer(CRect(0, 0, 120, 120));  // the editor's own background
  editor->setBackgroundColor(kBlackCColor);
  auto* panel = new CViewContainer(CRect(10, 10, 110, 110));
  panel->setBackgroundColor(CColor(43, 48, 56));
  // A hidden page slider: its handle lies 20 to the left of the slider, outside it.
  auto* slider = new CVerticalSlider(CRect(40, 10, 60, 90), nullptr, 1, 0, 1, nullptr, nullptr);
  slider->setOffsetHandle(CPoint(-20, 0));
  panel->addView(slider);
  editor->addView(panel);
  frame.addView(editor);
  const Picture picture(frame, 120, 120);
  EXPECT_EQ(picture.at(60, 100), CColor(43, 48, 56));
  EXPECT_EQ(picture.at(60, 10), theme::lighter(CColor(43, 48, 56), 24));
  EXPECT_EQ(picture.at(5, 5), kBlackCColor);
  // Nothing of the slider left of it: the handle would be at x 30 to 50 in the frame.
  EXPECT_EQ(picture.at(40, 100), CColor(43, 48, 56));
  EXPECT_EQ(picture.at(45, 95), CColor(43, 48, 56));
}

// renderFrame is the backend's offscreen picture of a whole frame: (CFrame&, scale) to what a
// Picture is made from.
template <typename Picture, typename RenderFrame>
void offscreenPictureTakesTheZoomAndTheScale(RenderFrame renderFrame) {
  struct Case {
    double zoom;
    int width, height;  // the picture's size at a scale of 2
  };
  // Zoomed in and out: the frame's size is its content's times the zoom.
  const Case cases[] = {{1.5, 300, 150}, {0.5, 100, 50}};
  for (const Case& c : cases) {
    CFrame frame(CRect(0, 0, 100, 50));
    auto* box = new CViewContainer(CRect(0, 0, 100, 50));
    box->setBackgroundColor(CColor(10, 20, 30));
    auto* button = new COnOffButton(CRect(10, 10, 28, 28));
    button->setValue(1.0f);
    box->addView(button);
    frame.addView(box);
    frame.setZoom(c.zoom);
    frame.setSize(100 * c.zoom, 50 * c.zoom);
    const Picture picture(renderFrame(frame, 2.0));
    ASSERT_EQ(picture.width(), c.width) << c.zoom;
    ASSERT_EQ(picture.height(), c.height) << c.zoom;
    // The button's centre (19, 19) as far out as the zoom and the scale take it; the box fills
    // the rest, to the far corner.
    const int centre = static_cast<int>(19 * 2 * c.zoom);
    EXPECT_EQ(picture.at(centre, centre), theme::kLit) << c.zoom;
    EXPECT_EQ(picture.at(c.width * 4 / 5, c.height / 2), CColor(10, 20, 30)) << c.zoom;
    EXPECT_EQ(picture.at(c.width - 1, c.height - 1), CColor(10, 20, 30)) << c.zoom;
  }
}

}  // namespace VSTGUI::drawing_cases
