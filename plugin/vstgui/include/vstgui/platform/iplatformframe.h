#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vstgui/cbuttonstate.h"
#include "vstgui/geometry.h"

namespace VSTGUI {

class CDrawContext;

// The kinds of parent window a host may give.
enum class PlatformType : int32_t { kDefault = 0, kHWND, kX11EmbedWindowID, kNSView };

// What a platform needs beyond the parent window; each platform derives its own.
class IPlatformFrameConfig {
 public:
  virtual ~IPlatformFrameConfig() = default;
};

// The frame as its platform window sees it. Points and rectangles are in frame coordinates.
class IPlatformFrameCallback {
 public:
  virtual ~IPlatformFrameCallback() = default;
  // Draws what lies in the rectangle; the backend has clipped the context to what needs it.
  virtual void platformDrawRect(CDrawContext* context, const CRect& updateRect) = 0;
  virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) = 0;
  virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
  virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
  virtual CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) = 0;
  // distance: notches, positive away from the user.
  virtual bool platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) = 0;
};

// A child window in the host's window, which draws the frame and feeds it the mouse.
class IPlatformFrame {
 public:
  virtual ~IPlatformFrame() = default;
  // The window's size in device pixels.
  virtual bool setSize(const CRect& pixels) = 0;
  // Device pixels per frame unit: the editor's zoom times the screen's scale.
  virtual void setScaleFactor(double factor) = 0;
  // That part of the frame must be drawn again (soon, not necessarily now).
  virtual void invalidRect(const CRect& rect) = 0;
};

// A running periodic callback; destroying it stops it.
class IPlatformTimer {
 public:
  virtual ~IPlatformTimer() = default;
};

// What the system the editor runs on provides. Installed once per module load.
class IPlatformFactory {
 public:
  virtual ~IPlatformFactory() = default;
  // None when the window cannot be made (a parent it cannot use, something missing in config).
  virtual std::unique_ptr<IPlatformFrame> createFrame(IPlatformFrameCallback* callback, const CRect& pixels,
                                                      void* parent, PlatformType type,
                                                      IPlatformFrameConfig* config) = 0;
  // None when the platform cannot run a timer now; such a timer fires only when told to.
  virtual std::unique_ptr<IPlatformTimer> createTimer(uint32_t periodMs, std::function<void()> tick) = 0;
};

void setPlatformFactory(IPlatformFactory* factory);
IPlatformFactory* getPlatformFactory();

}  // namespace VSTGUI
