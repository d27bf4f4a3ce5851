#pragma once

#include <cstdint>
#include <vector>

#include "vstgui/cviewcontainer.h"
#include "vstgui/imouseobserver.h"

namespace VSTGUI {

enum KnobMode : int32_t { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

// The top of a view tree. Headless: it opens in any parent, and a platform (or a test) feeds
// it mouse events in frame coordinates and asks it to draw.
class CFrame : public CViewContainer {
 public:
  explicit CFrame(const CRect& size);
  ~CFrame() override;

  bool open(void* parentWindow);
  bool isOpen() const { return open_; }
  void* getParentWindow() const { return parentWindow_; }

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
  void setSize(CCoord width, CCoord height);
  void setKnobMode(int32_t mode) { knobMode_ = mode; }
  int32_t getKnobMode() const { return knobMode_; }

  // Set by invalid(); drawDirty draws the whole frame when it is set.
  void markDirty() { needsDraw_ = true; }
  bool needsDraw() const { return needsDraw_; }
  void drawDirty(CDrawContext* context);
  void draw(CDrawContext* context) override;

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

 private:
  bool open_ = false;
  void* parentWindow_ = nullptr;
  std::vector<IMouseObserver*> mouseObservers_;
  std::vector<IViewAddedRemovedObserver*> viewObservers_;
  bool tooltips_ = false;
  uint32_t tooltipDelay_ = 0;
  double zoom_ = 1.0;
  int32_t knobMode_ = kCircularMode;
  bool needsDraw_ = true;
};

}  // namespace VSTGUI
