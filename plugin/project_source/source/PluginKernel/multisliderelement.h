#pragma once

#include <cstdint>

#include "customviews.h"

// One slider of a modulation-source page: shown (on top, taking the mouse) when the page's
// switch stands at its index, otherwise drawn beneath with its handle moved aside.
class MultiSliderElement : public CVerticalSliderEx {
 public:
  MultiSliderElement(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
                     VSTGUI::SharedBitmap handle, int32_t index);
  ~MultiSliderElement() override;

  int32_t sliderIndex() const { return index; }
  void setSliderShown(bool shown);

  int32_t index;
  bool shown = true;
};
