/*
 * A vertical slider that can be hidden in place, built with its page's handle bitmap and its
 * index. setSliderShown moves the handle 20 points left and refuses the mouse when hidden, puts
 * both back when shown, and redraws either way.
 */
#include "multisliderelement.h"

using namespace VSTGUI;

MultiSliderElement::MultiSliderElement(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap handle,
                                       int32_t sliderIndex)
    : CVerticalSliderEx(size, listener, tag, 0, 1, std::move(handle), nullptr, CPoint(0, 0), CSlider::kBottom),
      index(sliderIndex) {}

MultiSliderElement::~MultiSliderElement() = default;

void MultiSliderElement::setSliderShown(bool isShown) {
  shown = isShown;
  if (shown) {
    setOffsetHandle(CPoint(0, 0));
    setMouseEnabled(true);
  } else {
    setOffsetHandle(CPoint(-20, 0));
    setMouseEnabled(false);
  }
  invalid();
}
