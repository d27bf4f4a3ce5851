#pragma once

#include <cstdint>
#include <vector>

#include "vstgui/ccolor.h"
#include "vstgui/cview.h"

namespace VSTGUI {

// Owns its children. Index 0 draws first; the mouse goes to the topmost child first.
class CViewContainer : public CView {
 public:
  explicit CViewContainer(const CRect& size);
  ~CViewContainer() override;

  // Takes ownership. False (and the view is not taken) when it already has a parent.
  bool addView(CView* view);
  bool addView(CView* view, CView* before);
  // Takes the view out; deletes it when withForget.
  bool removeView(CView* view, bool withForget = true);
  void removeAll(bool withForget = true);
  // Moves a child to a drawing position; a position not below the number of children is ignored.
  bool changeViewZOrder(CView* view, uint32_t newIndex);
  uint32_t getNbViews() const { return static_cast<uint32_t>(children_.size()); }
  CView* getView(uint32_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  bool isChild(const CView* view) const;

  void setBackgroundColor(const CColor& color);
  const CColor& getBackgroundColor() const { return backgroundColor_; }

  // Draws the background (a panel with an edge, or below the frame the whole editor's) and each
  // visible child that meets the context's clip rectangle, each
  // clipped to its own rectangle.
  void draw(CDrawContext* context) override;
  void attached(CViewContainer* parent) override;
  void removed(CViewContainer* parent) override;

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  // To the topmost visible, mouse-enabled child under the point that uses it.
  bool onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

  // Converts a point from this container's parent's coordinates into its own. The root of a
  // tree (the frame) has its origin at 0, 0.
  CPoint& toChildCoordinates(CPoint& point) const;

 private:
  std::vector<CView*> children_;
  CColor backgroundColor_ = kTransparentCColor;
  CView* mouseDownView_ = nullptr;
};

}  // namespace VSTGUI
