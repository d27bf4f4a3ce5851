/*
 * Base of the view tree. Each view keeps its rectangle in its parent's coordinates, along with a
 * parent pointer and an attached flag. attached and removed update the flag and notify the frame
 * found at the root. invalid and invalidRect shift rectangles into frame coordinates by adding the
 * origins of the containers between the view and the root. The default mouse handlers report not
 * implemented, so containers pass events on.
 */
#include "vstgui/cview.h"

#include "vstgui/cdrawcontext.h"
#include "vstgui/cframe.h"
#include "vstgui/icontroller.h"

namespace VSTGUI {

namespace {
// Sum of the origins of the containers between a view and the root of its tree.
CPoint originInFrame(const CViewContainer* parent) {
  CPoint sum;
  // Stops before the root container, whose children share its coordinates;
  // CViewContainer::toChildCoordinates skips the same origin.
  for (const CViewContainer* c = parent; c && c->getParentContainer(); c = c->getParentContainer()) {
    sum.offset(c->getViewSize().left, c->getViewSize().top);
  }
  return sum;
}
}  // namespace

CView::CView(const CRect& size) : size_(size) {}

CView::~CView() = default;

void CView::setViewSize(const CRect& rect, bool invalidate) {
  size_ = rect;
  if (invalidate) invalid();
}

CPoint& CView::frameToLocal(CPoint& point) const {
  const CPoint origin = originInFrame(parent_);
  // Example: for a view inside a panel placed at (20, 30) directly in the frame, the frame point
  // (50, 50) becomes (30, 20) in the panel's coordinates.
  return point.offset(-origin.x, -origin.y);
}

CPoint& CView::localToFrame(CPoint& point) const {
  const CPoint origin = originInFrame(parent_);
  return point.offset(origin.x, origin.y);
}

void CView::setVisible(bool state) {
  if (visible_ == state) return;
  visible_ = state;
  invalid();
}

void CView::setAlphaValue(float alpha) {
  if (alpha_ == alpha) return;
  alpha_ = alpha;
  invalid();
}

void CView::setTransparency(bool state) {
  if (transparent_ == state) return;
  transparent_ = state;
  invalid();
}

CView* CView::getParentView() const { return parent_; }

CFrame* CView::getFrame() const {
  const CView* top = this;
  while (top->parent_) top = top->parent_;
  // Walks up to the root; if the root is not a CFrame, the view has no frame and this returns
  // null.
  return dynamic_cast<CFrame*>(const_cast<CView*>(top));
}

void CView::attached(CViewContainer* parent) {
  // The parent is set before getFrame runs, so the frame is reached through the new parent and
  // hears of the view.
  parent_ = parent;
  attached_ = true;
  if (CFrame* frame = getFrame()) frame->onViewAdded(this);
}

void CView::removed(CViewContainer*) {
  // The frame is told while the view is still marked attached; attached_ is cleared afterwards.
  if (CFrame* frame = getFrame()) frame->onViewRemoved(this);
  attached_ = false;
}

void CView::draw(CDrawContext* context) {
  // The background bitmap is drawn into the view's rectangle; without a bitmap nothing is drawn.
  if (background_) context->drawBitmap(*background_, size_, CPoint{});
}

void CView::invalid() {
  dirty_ = true;
  // dirty_ is set even when the view is detached, although invalidRect then drops the rectangle.
  invalidRect(size_);
}

void CView::invalidRect(const CRect& rect) {
  // Detached views, and trees without a frame, ask for no repaint.
  if (!attached_) return;
  CFrame* frame = getFrame();
  if (!frame) return;
  const CPoint origin = originInFrame(parent_);
  CRect inFrame = rect;
  // rect is in the parent's coordinates, and adding the containers' origins turns it into frame
  // coordinates.
  frame->invalidRect(inFrame.offset(origin.x, origin.y));
}

void CView::setBackground(SharedBitmap bitmap) {
  background_ = std::move(bitmap);
  invalid();
}

// Not implemented differs from not handled, but CViewContainer tries the next view under the point
// in both cases.
CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
bool CView::onMouseWheel(const CPoint&, float, const CButtonState&) { return false; }

// The view takes ownership, and any previous controller is destroyed.
void CView::adoptController(std::unique_ptr<IController> controller) { controller_ = std::move(controller); }

}  // namespace VSTGUI
