#pragma once

#include <memory>
#include <string>

#include "vstgui/cbitmap.h"
#include "vstgui/cbuttonstate.h"
#include "vstgui/geometry.h"

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CViewContainer;
class IController;

class CView {
 public:
  explicit CView(const CRect& size);
  virtual ~CView();
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  // The rectangle in the parent's coordinates.
  const CRect& getViewSize() const { return size_; }
  virtual void setViewSize(const CRect& rect, bool invalidate = true);
  virtual bool hitTest(const CPoint& where) const { return size_.pointInside(where); }

  // Converts a point from frame coordinates into this view's parent's coordinates (the
  // coordinates of getViewSize), in place.
  CPoint& frameToLocal(CPoint& point) const;
  // The reverse of frameToLocal.
  CPoint& localToFrame(CPoint& point) const;

  void setVisible(bool state);
  // Visible means the flag is set and the view is not fully transparent.
  bool isVisible() const { return visible_ && alpha_ > 0.0f; }
  void setAlphaValue(float alpha);
  float getAlphaValue() const { return alpha_; }
  void setMouseEnabled(bool state) { mouseEnabled_ = state; }
  bool getMouseEnabled() const { return mouseEnabled_; }
  void setTransparency(bool state);
  bool getTransparency() const { return transparent_; }

  CView* getParentView() const;
  CViewContainer* getParentContainer() const { return parent_; }
  CFrame* getFrame() const;
  bool isAttached() const { return attached_; }
  // Called by the container that attaches it to a frame, or takes it off one.
  virtual void attached(CViewContainer* parent);
  virtual void removed(CViewContainer* parent);
  void setParent(CViewContainer* parent) { parent_ = parent; }

  virtual void draw(CDrawContext* context);
  // Asks the frame to draw this view's rectangle again.
  virtual void invalid();
  // Asks the frame to draw a rectangle (in the parent's coordinates) again.
  void invalidRect(const CRect& rect);
  bool isDirty() const { return dirty_; }
  void setDirty(bool state) { dirty_ = state; }

  void setBackground(SharedBitmap bitmap);
  const SharedBitmap& getBackground() const { return background_; }
  void setTooltipText(std::string text) { tooltip_ = std::move(text); }
  const std::string& getTooltipText() const { return tooltip_; }

  // Points are in the parent's coordinates.
  virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
  // distance: wheel notches, positive away from the user. True when the view used it.
  virtual bool onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons);

  // The sub-controller a description gave this view; it lives as long as the view.
  void adoptController(std::unique_ptr<IController> controller);
  IController* getController() const { return controller_.get(); }

 private:
  CRect size_;
  CViewContainer* parent_ = nullptr;
  bool attached_ = false;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool transparent_ = false;
  bool dirty_ = false;
  float alpha_ = 1.0f;
  SharedBitmap background_;
  std::string tooltip_;
  std::unique_ptr<IController> controller_;
};

}  // namespace VSTGUI
