#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vstgui/cviewcontainer.h"
#include "vstgui/imouseobserver.h"
#include "vstgui/platform/iplatformframe.h"

namespace VSTGUI {

enum KnobMode : int32_t { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

// The top of a view tree. Opened in a parent window, it lives in a child window of the
// platform's, which draws it and feeds it the mouse; opened without a parent it stays headless
// and a test feeds it mouse events in frame coordinates and asks it to draw.
//
// Frame coordinates are the content's own: the zoom and the screen's scale factor are applied
// by the platform window, whose size in pixels is the frame's size times the scale factor. The
// frame's size is the zoomed one: in frame coordinates it holds that size over the zoom.
class CFrame : public CViewContainer, private IPlatformFrameCallback {
 public:
  explicit CFrame(const CRect& size);
  ~CFrame() override;

  // Headless without a parent; otherwise false when the platform cannot open a window there.
  bool open(void* parentWindow, PlatformType type = PlatformType::kDefault, IPlatformFrameConfig* config = nullptr);
  bool isOpen() const { return open_; }
  void* getParentWindow() const { return parentWindow_; }
  IPlatformFrame* getPlatformFrame() const { return platformFrame_.get(); }

  void registerMouseObserver(IMouseObserver* observer);
  void unregisterMouseObserver(IMouseObserver* observer);
  void registerViewAddedRemovedObserver(IViewAddedRemovedObserver* observer);
  void unregisterViewAddedRemovedObserver(IViewAddedRemovedObserver* observer);
  // Told by containers for each view that joins or leaves the frame.
  void onViewAdded(CView* view);
  void onViewRemoved(CView* view);

  void enableTooltips(bool state, uint32_t delayMs = 1000);
  bool tooltipsEnabled() const { return tooltips_; }
  uint32_t tooltipDelay() const { return tooltipDelay_; }

  void setZoom(double factor);
  double getZoom() const { return zoom_; }
  // The screen's pixels per unit (HiDPI), which multiplies the zoom.
  void setScaleFactor(double factor);
  double getScaleFactor() const { return scaleFactor_; }
  void setSize(CCoord width, CCoord height);
  // All the frame holds, in frame coordinates: its size with the zoom taken out.
  CRect getContentRect() const;
  void setKnobMode(int32_t mode) { knobMode_ = mode; }
  int32_t getKnobMode() const { return knobMode_; }

  // The region that must be drawn again, in frame coordinates. invalid() on a view adds its
  // rectangle; the platform window draws the region at its next chance.
  void invalidRect(const CRect& rect);
  void markDirty() { invalidRect(getContentRect()); }
  void invalid() override;
  bool needsDraw() const { return !dirtyRects_.empty(); }
  const std::vector<CRect>& getDirtyRects() const { return dirtyRects_; }
  // Draws what is dirty (headless): the views that meet the dirty region.
  void drawDirty(CDrawContext* context);
  void draw(CDrawContext* context) override;
  // Draws the views that meet the rectangle, clipped to it.
  void drawRect(CDrawContext* context, const CRect& updateRect);

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
  bool onMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

 private:
  // IPlatformFrameCallback
  void platformDrawRect(CDrawContext* context, const CRect& updateRect) override;
  CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override;
  bool platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

  CRect pixelSize() const;
  void updatePlatformScale();

  bool open_ = false;
  void* parentWindow_ = nullptr;
  std::unique_ptr<IPlatformFrame> platformFrame_;
  std::vector<IMouseObserver*> mouseObservers_;
  std::vector<IViewAddedRemovedObserver*> viewObservers_;
  bool tooltips_ = false;
  uint32_t tooltipDelay_ = 0;
  double zoom_ = 1.0;
  double scaleFactor_ = 1.0;
  int32_t knobMode_ = kCircularMode;
  std::vector<CRect> dirtyRects_;
  // While drawing: what is being drawn, so that a view invalidating itself as it draws does not
  // ask for another round.
  bool drawing_ = false;
  CRect drawingRect_;
};

}  // namespace VSTGUI
