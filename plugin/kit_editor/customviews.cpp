/*
 * Draws the editor's custom views. WaveView keeps the most recent 256 pushed values and plots them
 * as one-pixel-high bars stretched across its width. The option menu draws its background bitmap
 * with a grey outline.
 */
#include "customviews.h"

#include <algorithm>

using namespace VSTGUI;

namespace {
constexpr std::size_t kWaveHistory = 256;
}

WaveView::WaveView(const CRect& size, IControlListener* listener, int32_t tag) : CControl(size, listener, tag) {}

void WaveView::pushDataValue(double value) {
  values_.push_back(value);
  // Past 256 values the oldest is dropped from the front, so the newest is always drawn at the
  // right.
  if (values_.size() > kWaveHistory) values_.erase(values_.begin());
}

void WaveView::draw(CDrawContext* context) {
  const CRect& r = getViewSize();
  context->setFillColor(kBlackCColor);
  context->drawRect(r, kDrawFilled);
  // The bar width stretches to the history length: 128 values in 256 pixels give 2-pixel bars.
  const double step = values_.empty() ? 0.0 : r.getWidth() / static_cast<double>(values_.size());
  context->setFillColor(kWhiteCColor);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const double v = std::clamp(values_[i], -1.0, 1.0);
    // Maps 1 to the top edge, 0 to the middle and -1 to the bottom, after clamping.
    const double y = r.top + (1.0 - v) * r.getHeight() / 2.0;
    context->drawRect(
        CRect(r.left + step * static_cast<double>(i), y, r.left + step * static_cast<double>(i + 1), y + 1),
        kDrawFilled);
  }
}

CustomOptionMenu::CustomOptionMenu(const CRect& size, IControlListener* listener, int32_t tag, SharedBitmap background,
                                   SharedBitmap, int32_t)
    : CControl(size, listener, tag, std::move(background)) {}

void CustomOptionMenu::draw(CDrawContext* context) {
  // Draws the background bitmap before the outline goes over it.
  CView::draw(context);
  context->setFrameColor(kGreyCColor);
  context->drawRect(getViewSize(), kDrawStroked);
}

CustomTextLabel::CustomTextLabel(const CRect& size, const std::string& text, SharedBitmap background, int32_t style)
    : CTextLabel(size, text, std::move(background), style) {}
