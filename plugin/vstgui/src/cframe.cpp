#include "vstgui/cframe.h"

#include <algorithm>

#include "vstgui/cdrawcontext.h"

namespace VSTGUI {

CFrame::CFrame(const CRect& size) : CViewContainer(CRect(0, 0, size.getWidth(), size.getHeight())) {}

CFrame::~CFrame() {
  // Observers belong to the editor, which may already be going away.
  mouseObservers_.clear();
  viewObservers_.clear();
  removeAll(true);
}

bool CFrame::open(void* parentWindow) {
  parentWindow_ = parentWindow;
  open_ = true;
  CView::attached(nullptr);
  for (uint32_t i = 0; i < getNbViews(); ++i) getView(i)->attached(this);
  return true;
}

void CFrame::registerMouseObserver(IMouseObserver* observer) {
  if (observer && std::find(mouseObservers_.begin(), mouseObservers_.end(), observer) == mouseObservers_.end())
    mouseObservers_.push_back(observer);
}

void CFrame::unregisterMouseObserver(IMouseObserver* observer) { std::erase(mouseObservers_, observer); }

void CFrame::registerViewAddedRemovedObserver(IViewAddedRemovedObserver* observer) {
  if (observer && std::find(viewObservers_.begin(), viewObservers_.end(), observer) == viewObservers_.end())
    viewObservers_.push_back(observer);
}

void CFrame::unregisterViewAddedRemovedObserver(IViewAddedRemovedObserver* observer) {
  std::erase(viewObservers_, observer);
}

void CFrame::onViewAdded(CView* view) {
  if (view == this) return;
  for (auto* o : std::vector(viewObservers_)) o->onViewAdded(this, view);
}

void CFrame::onViewRemoved(CView* view) {
  if (view == this) return;
  for (auto* o : std::vector(viewObservers_)) o->onViewRemoved(this, view);
}

void CFrame::enableTooltips(bool state, uint32_t delayMs) {
  tooltips_ = state;
  tooltipDelay_ = delayMs;
}

void CFrame::setZoom(double factor) {
  if (!(factor > 0.0)) return;
  zoom_ = factor;
  markDirty();
}

void CFrame::setSize(CCoord width, CCoord height) {
  setViewSize(CRect(0, 0, width, height));
  markDirty();
}

void CFrame::drawDirty(CDrawContext* context) {
  if (!needsDraw_) return;
  draw(context);
}

void CFrame::draw(CDrawContext* context) {
  context->beginView(*this);
  CViewContainer::draw(context);
  setDirty(false);
  // What views invalidate while they draw is on the screen already.
  needsDraw_ = false;
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
  for (auto* o : std::vector(mouseObservers_)) {
    if (o->onMouseDown(this, where, buttons) == kMouseEventHandled) return kMouseEventHandled;
  }
  return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  for (auto* o : std::vector(mouseObservers_)) {
    if (o->onMouseMoved(this, where, buttons) == kMouseEventHandled) return kMouseEventHandled;
  }
  return CViewContainer::onMouseMoved(where, buttons);
}

}  // namespace VSTGUI
