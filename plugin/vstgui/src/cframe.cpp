/*
 * Acts as the root container of a view tree and its link to the native window. open creates the
 * platform frame and attaches the children. Repaint requests from views reach invalidRect, which
 * gathers them in dirtyRects_ and forwards them to the platform frame; drawDirty or
 * platformDrawRect later paints them through drawRect. The platform gets pixelSize, which is the
 * view size times scaleFactor_, and it gets zoom_ times scaleFactor_ as its scale. Mouse presses
 * and moves from the platform pass through the registered observers before normal dispatch to the
 * children.
 */
#include "vstgui/cframe.h"

#include <algorithm>
#include <cmath>

#include "vstgui/cdrawcontext.h"

namespace VSTGUI {

namespace {
// Beyond this many separate rectangles the region is kept as one that holds them all.
constexpr std::size_t kMaxDirtyRects = 16;
}  // namespace

// The frame is the root, so its own rectangle always starts at the origin; only the width and
// height of size are kept.
CFrame::CFrame(const CRect& size) : CViewContainer(CRect(0, 0, size.getWidth(), size.getHeight())) {}

CFrame::~CFrame() {
  // Observers belong to the editor, which may already be going away.
  mouseObservers_.clear();
  viewObservers_.clear();
  // Children are deleted while the platform frame still exists, and the platform frame is released
  // only after them.
  removeAll(true);
  platformFrame_.reset();
}

// Fails if the frame is already open, if no platform factory is available or if the factory cannot
// create a frame. A null parentWindow opens without any platform frame, so drawing and
// invalidation then stay inside the frame.
bool CFrame::open(void* parentWindow, PlatformType type, IPlatformFrameConfig* config) {
  if (open_) return false;
  if (parentWindow) {
    IPlatformFactory* platform = getPlatformFactory();
    if (!platform) return false;
    platformFrame_ = platform->createFrame(this, pixelSize(), parentWindow, type, config);
    if (!platformFrame_) return false;
    // The platform scale combines zoom and screen scale; updatePlatformScale sends the same
    // product later.
    platformFrame_->setScaleFactor(zoom_ * scaleFactor_);
  }
  parentWindow_ = parentWindow;
  open_ = true;
  // Marks the frame itself attached with no parent, then attaches each child. Each attach reaches
  // onViewAdded, which skips the frame's own notification.
  CView::attached(nullptr);
  for (uint32_t i = 0; i < getNbViews(); ++i) getView(i)->attached(this);
  markDirty();
  return true;
}

void CFrame::registerMouseObserver(IMouseObserver* observer) {
  // Null observers and observers that are already registered are ignored, so each one is called at
  // most once per event.
  if (observer && std::find(mouseObservers_.begin(), mouseObservers_.end(), observer) == mouseObservers_.end())
    mouseObservers_.push_back(observer);
}

// Removes every entry equal to observer; unregistering an unknown observer does nothing.
void CFrame::unregisterMouseObserver(IMouseObserver* observer) { std::erase(mouseObservers_, observer); }

void CFrame::registerViewAddedRemovedObserver(IViewAddedRemovedObserver* observer) {
  if (observer && std::find(viewObservers_.begin(), viewObservers_.end(), observer) == viewObservers_.end())
    viewObservers_.push_back(observer);
}

void CFrame::unregisterViewAddedRemovedObserver(IViewAddedRemovedObserver* observer) {
  std::erase(viewObservers_, observer);
}

void CFrame::onViewAdded(CView* view) {
  // CView::attached on the frame itself calls this with this, so observers hear only about other
  // views.
  if (view == this) return;
  // Iterates over a copy, so an observer may register or unregister during its callback without
  // breaking the loop.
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

// Example: a 400 by 300 frame at scale factor 1.5 gives 600 by 450 pixels, rounded to whole
// pixels; zoom_ plays no part here.
CRect CFrame::pixelSize() const {
  const CRect& r = getViewSize();
  return CRect(0, 0, std::round(r.getWidth() * scaleFactor_), std::round(r.getHeight() * scaleFactor_));
}

// Without a platform frame, as after an open with no parent window, only the stored factors
// change.
void CFrame::updatePlatformScale() {
  if (!platformFrame_) return;
  platformFrame_->setScaleFactor(zoom_ * scaleFactor_);
  platformFrame_->setSize(pixelSize());
}

void CFrame::setZoom(double factor) {
  // The negated test rejects NaN, which compares false with everything, as well as zero and
  // negative values.
  if (!(factor > 0.0)) return;
  zoom_ = factor;
  updatePlatformScale();
  markDirty();
}

void CFrame::setScaleFactor(double factor) {
  // Besides non-positive values and NaN, infinities are refused here.
  if (!(factor > 0.0) || !std::isfinite(factor)) return;
  scaleFactor_ = factor;
  updatePlatformScale();
  markDirty();
}

void CFrame::setSize(CCoord width, CCoord height) {
  // The view itself does no invalidation here; the whole frame is marked dirty below instead,
  // after the platform size is updated.
  setViewSize(CRect(0, 0, width, height), false);
  if (platformFrame_) platformFrame_->setSize(pixelSize());
  markDirty();
}

CRect CFrame::getContentRect() const {
  // The size is the zoomed one (the window's before the screen's scale), the views' coordinates
  // are not.
  const CRect& r = getViewSize();
  // Example: an 800 by 600 size at zoom 2 gives a 400 by 300 content rectangle starting at the
  // origin.
  return CRect(0, 0, r.getWidth() / zoom_, r.getHeight() / zoom_);
}

void CFrame::invalid() {
  // Invalidating the whole frame sets the dirty flag and calls markDirty instead of recording a
  // rectangle.
  setDirty(true);
  markDirty();
}

void CFrame::invalidRect(const CRect& rect) {
  // Empty rectangles are dropped before they reach the platform frame or the list.
  if (rect.isEmpty()) return;
  // A rectangle inside the area that drawRect is painting now is already covered by this pass.
  // Rectangles outside it that arrive during drawing are kept for the next pass.
  if (drawing_ && drawingRect_.contains(rect)) return;
  // The platform frame hears of every rectangle that passed the two checks above, even one the
  // list already covers.
  if (platformFrame_) platformFrame_->invalidRect(rect);
  for (CRect& r : dirtyRects_) {
    // The new rectangle is already covered by a stored one, so the list stays as it is.
    if (r.contains(rect)) return;
  }
  // Stored rectangles that the new one contains are dropped, so the new rectangle takes their
  // place.
  std::erase_if(dirtyRects_, [&](const CRect& r) { return rect.contains(r); });
  // With kMaxDirtyRects or more entries left, the list collapses to one rectangle that unites them
  // with the new one; with fewer entries the list just grows by one.
  if (dirtyRects_.size() >= kMaxDirtyRects) {
    CRect all = rect;
    for (const CRect& r : dirtyRects_) all.unite(r);
    dirtyRects_.assign(1, all);
    return;
  }
  dirtyRects_.push_back(rect);
}

void CFrame::drawDirty(CDrawContext* context) {
  if (dirtyRects_.empty()) return;
  // All dirty rectangles are painted in one pass over their bounding box, so the space between
  // them is redrawn too; drawRect empties the list.
  CRect region = dirtyRects_.front();
  for (const CRect& r : dirtyRects_) region.unite(r);
  drawRect(context, region);
}

void CFrame::draw(CDrawContext* context) { drawRect(context, getContentRect()); }

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
  // The list is emptied before drawing, so invalidations made during drawing that fall outside
  // drawingRect_ survive for the next pass.
  dirtyRects_.clear();
  drawing_ = true;
  drawingRect_ = updateRect;
  const CRect savedClip = context->getClipRect();
  CRect clip = updateRect;
  // The painted area never exceeds the clip the caller set, and that clip is put back after the
  // children are drawn.
  context->setClipRect(clip.bound(savedClip));
  // beginView is told about the frame before the container draw, just as each child is announced
  // before its own draw.
  context->beginView(*this);
  CViewContainer::draw(context);
  context->setClipRect(savedClip);
  setDirty(false);
  drawing_ = false;
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // Observers see the press before any child; the first observer that handles it keeps it from the
  // children.
  for (auto* o : std::vector(mouseObservers_)) {
    if (o->onMouseDown(this, where, buttons) == kMouseEventHandled) return kMouseEventHandled;
  }
  return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // Moves are offered the same way: first to the observers, then to the child that took the press.
  for (auto* o : std::vector(mouseObservers_)) {
    if (o->onMouseMoved(this, where, buttons) == kMouseEventHandled) return kMouseEventHandled;
  }
  return CViewContainer::onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
  // Releases skip the observers and go straight to the child that took the press.
  return CViewContainer::onMouseUp(where, buttons);
}

CMouseEventResult CFrame::onMouseExited(CPoint&, const CButtonState&) {
  // Every observer hears of the exit, with the frame as the view that was left, and the result is
  // always handled.
  for (auto* o : std::vector(mouseObservers_)) o->onMouseExited(this, this);
  return kMouseEventHandled;
}

bool CFrame::onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) {
  return CViewContainer::onMouseWheel(where, distance, buttons);
}

// The platform entry points forward to the frame's own handlers, so observers and dispatch apply
// to native events as well.
void CFrame::platformDrawRect(CDrawContext* context, const CRect& updateRect) { drawRect(context, updateRect); }

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons) {
  return onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons) {
  return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons) {
  return onMouseUp(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons) {
  return onMouseExited(where, buttons);
}

bool CFrame::platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) {
  return onMouseWheel(where, distance, buttons);
}

}  // namespace VSTGUI
