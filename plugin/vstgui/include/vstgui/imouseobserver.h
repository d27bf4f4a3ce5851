#pragma once

#include "vstgui/cbuttonstate.h"
#include "vstgui/geometry.h"

namespace VSTGUI {

class CFrame;
class CView;

// Asked by the frame before its views: a handled mouse-down goes no further.
class IMouseObserver {
 public:
  virtual ~IMouseObserver() = default;
  virtual void onMouseEntered(CView*, CFrame*) {}
  virtual void onMouseExited(CView*, CFrame*) {}
  virtual CMouseEventResult onMouseMoved(CFrame* frame, const CPoint& where, const CButtonState& buttons) = 0;
  virtual CMouseEventResult onMouseDown(CFrame* frame, const CPoint& where, const CButtonState& buttons) = 0;
};

class IViewAddedRemovedObserver {
 public:
  virtual ~IViewAddedRemovedObserver() = default;
  virtual void onViewAdded(CFrame* frame, CView* view) = 0;
  virtual void onViewRemoved(CFrame* frame, CView* view) = 0;
};

}  // namespace VSTGUI
