#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "icustomview.h"
#include "vstgui/vstgui.h"

// The kit's own views that a description can name through "custom-view-name".

// A view that draws a stream of values the plug-in core pushes to it.
class WaveView : public VSTGUI::CControl, public ICustomView {
 public:
  WaveView(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
  void pushDataValue(double value) override;
  void refreshView() override { invalid(); }
  void draw(VSTGUI::CDrawContext* context) override;
  const std::vector<double>& values() const { return values_; }

 private:
  std::vector<double> values_;
};

// A menu whose entries the plug-in core may replace at run time.
class CustomOptionMenu : public VSTGUI::CControl, public ICustomView {
 public:
  CustomOptionMenu(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
                   VSTGUI::SharedBitmap background, VSTGUI::SharedBitmap hover, int32_t style);
  void refreshView() override { invalid(); }
  void draw(VSTGUI::CDrawContext* context) override;
};

// A label whose text the plug-in core may replace at run time.
class CustomTextLabel : public VSTGUI::CTextLabel, public ICustomView {
 public:
  CustomTextLabel(const VSTGUI::CRect& size, const std::string& text, VSTGUI::SharedBitmap background, int32_t style);
  void refreshView() override { invalid(); }
};

// The kit's vertical slider.
class CVerticalSliderEx : public VSTGUI::CVerticalSlider {
 public:
  using VSTGUI::CVerticalSlider::CVerticalSlider;
};
