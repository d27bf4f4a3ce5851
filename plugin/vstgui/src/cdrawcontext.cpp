/*
 * Keeps the drawing clip. Setting it passes the rectangle through toFrame, reading it shifts the
 * stored rectangle back by the current offset, and resetting makes it unbounded; each change calls
 * clipChanged.
 */
#include "vstgui/cdrawcontext.h"

namespace VSTGUI {

void CDrawContext::setClipRect(const CRect& r) {
  clip_ = toFrame(r);
  clipChanged();
}

CRect CDrawContext::getClipRect() const {
  CRect r = clip_;
  return r.offset(-offset_.x, -offset_.y);
}

void CDrawContext::resetClipRect() {
  clip_ = CRect(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded);
  clipChanged();
}

}  // namespace VSTGUI
