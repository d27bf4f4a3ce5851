/*
 * Holds child views in children_, whose order is the stacking order: the first child is drawn
 * first, and the last is on top and is tried first by the mouse. Children's rectangles are in the
 * container's coordinates, except under the root, where they share the root's coordinates.
 * toChildCoordinates, draw and the mouse handlers all convert by this rule. A press remembers the
 * child that handled it in mouseDownView_, and later moves and the release go only to that child.
 * Children are deleted when removed with withForget and when the container is destroyed.
 */
#include "vstgui/cviewcontainer.h"

#include <algorithm>

#include "vstgui/cdrawcontext.h"
#include "vstgui/cframe.h"
#include "vstgui/ctheme.h"

namespace VSTGUI {

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer() { removeAll(true); }

bool CViewContainer::addView(CView* view) { return addView(view, nullptr); }

bool CViewContainer::addView(CView* view, CView* before) {
  // Refuses a null view, a view that already has a parent, and the container itself.
  if (!view || view->getParentContainer() || view == this) return false;
  // If before is null or not a child, find yields end, so the view is appended on top of the rest.
  auto at = std::find(children_.begin(), children_.end(), before);
  children_.insert(at, view);
  view->setParent(this);
  // If the container is not yet in an attached tree, its children are attached later, together
  // with the container.
  if (isAttached()) view->attached(this);
  invalid();
  return true;
}

bool CViewContainer::removeView(CView* view, bool withForget) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) return false;
  // The removed notification goes out while the view is still in the list and still has its
  // parent.
  if (view->isAttached()) view->removed(this);
  children_.erase(it);
  view->setParent(nullptr);
  // A removed view can no longer receive the pending moves and release.
  if (mouseDownView_ == view) mouseDownView_ = nullptr;
  // The view is deleted only after it is out of the list and unparented.
  if (withForget) delete view;
  invalid();
  return true;
}

// Taking children from the back removes the topmost first; each call shortens the list, so the
// loop ends.
void CViewContainer::removeAll(bool withForget) {
  while (!children_.empty()) removeView(children_.back(), withForget);
}

bool CViewContainer::changeViewZOrder(CView* view, uint32_t newIndex) {
  // newIndex is a position in the final order. Example: with 3 children, index 2 puts the view on
  // top.
  if (newIndex >= children_.size()) return false;
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) return false;
  children_.erase(it);
  children_.insert(children_.begin() + newIndex, view);
  invalid();
  return true;
}

bool CViewContainer::isChild(const CView* view) const {
  return std::find(children_.begin(), children_.end(), view) != children_.end();
}

void CViewContainer::setBackgroundColor(const CColor& color) {
  backgroundColor_ = color;
  invalid();
}

CPoint& CViewContainer::toChildCoordinates(CPoint& point) const {
  // The root's children share its coordinates, so only nested containers subtract their own
  // origin.
  if (getParentContainer()) point.offset(-getViewSize().left, -getViewSize().top);
  return point;
}

void CViewContainer::draw(CDrawContext* context) {
  if (!getTransparency() && backgroundColor_.alpha > 0) {
    context->setFillColor(backgroundColor_);
    // The editor's own background fills the window.
    if (const auto* frame = dynamic_cast<const CFrame*>(this)) {
      context->drawRect(frame->getContentRect(), kDrawFilled);
    } else if (dynamic_cast<const CFrame*>(getParentContainer())) {
      context->drawRect(getViewSize(), kDrawFilled);
    } else {
      // A panel: rounded, with an edge a little lighter than its face.
      CRect panel = getViewSize();
      panel.inset(0.5, 0.5);
      context->setLineWidth(1.0);
      // The edge is the background colour lightened by 24.
      context->setFrameColor(theme::lighter(backgroundColor_, 24));
      context->drawRoundRect(panel, 5.0, kDrawFilledAndStroked);
    }
  }
  CView::draw(context);
  const CPoint saved = context->getOffset();
  const CRect savedClip = context->getClipRect();
  CPoint inner{0.0, 0.0};
  toChildCoordinates(inner);
  // Example: a nested container at (20, 30) gets inner (-20, -30), so the offset grows by (20, 30)
  // and its children draw at their place inside it, while the clip shifts the other way.
  context->setOffset({saved.x - inner.x, saved.y - inner.y});
  CRect area = savedClip;
  area.offset(inner.x, inner.y);  // the clip in the children's coordinates
  for (CView* child : children_) {
    // Hidden children, and children wholly outside the clip, are skipped.
    if (!child->isVisible() || !child->getViewSize().rectOverlap(area)) continue;
    CRect clip = child->getViewSize();
    // Each child is clipped to its own rectangle within the container's clip.
    context->setClipRect(clip.bound(area));
    context->beginView(*child);
    child->draw(context);
    // A child is marked clean only after it has drawn.
    child->setDirty(false);
  }
  // Offset and clip are restored, so this container's siblings draw in its parent's space.
  context->setOffset(saved);
  context->setClipRect(savedClip);
}

void CViewContainer::attached(CViewContainer* parent) {
  CView::attached(parent);
  // Children are attached after the container, so the frame hears of views from the top of the
  // tree down.
  for (CView* child : children_) child->attached(this);
}

void CViewContainer::removed(CViewContainer* parent) {
  // Children are detached before the container, so the frame hears of the deepest views first,
  // while every view can still reach it.
  for (CView* child : children_) {
    if (child->isAttached()) child->removed(this);
  }
  CView::removed(parent);
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
  CPoint local = where;
  toChildCoordinates(local);
  // Goes from the last child, which is on top, down to the first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    CView* child = *it;
    if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local)) continue;
    CPoint p = local;
    const CMouseEventResult result = child->onMouseDown(p, buttons);
    // Not handled or not implemented passes the press on to the view below.
    if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented) continue;
    // Only a plain handled result keeps the child for moves and the release; other results, such
    // as handled without moves, return without recording the child.
    if (result == kMouseEventHandled) mouseDownView_ = child;
    return result;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons) {
  CView* target = mouseDownView_;
  // The pressed child is forgotten before dispatch; a release with no pressed child reports not
  // handled.
  mouseDownView_ = nullptr;
  if (!target) return kMouseEventNotHandled;
  CPoint local = where;
  toChildCoordinates(local);
  return target->onMouseUp(local, buttons);
}

bool CViewContainer::onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) {
  CPoint local = where;
  toChildCoordinates(local);
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    CView* child = *it;
    if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local)) continue;
    // The first child under the point that takes the wheel event ends the search; wheel events
    // need no press.
    if (child->onMouseWheel(local, distance, buttons)) return true;
  }
  return false;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // Moves reach a child only between a handled press and its release; hovering alone reaches no
  // child.
  if (!mouseDownView_) return kMouseEventNotHandled;
  CPoint local = where;
  toChildCoordinates(local);
  return mouseDownView_->onMouseMoved(local, buttons);
}

}  // namespace VSTGUI
