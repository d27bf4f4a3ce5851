#pragma once

#include <cairo.h>
#include <xcb/xcb.h>

#include <memory>
#include <vector>

#include "vstgui/platform/iplatformframe.h"
#include "vstgui/platform/x11runloop.h"

namespace VSTGUI::Cairo {

// A frame's child window in the host's window, on an X connection of its own. The host's run
// loop says when the connection has data; events are handled and what became dirty is drawn
// right after, and on every timer tick (X11Frame::serviceAll).
class X11Frame final : public IPlatformFrame, private X11::IEventHandler {
 public:
  // None when the server cannot be reached, the parent is no window, or the run loop refuses.
  static std::unique_ptr<X11Frame> create(IPlatformFrameCallback* callback, const CRect& pixels, uint32_t parent,
                                          std::shared_ptr<X11::IRunLoop> runLoop);
  ~X11Frame() override;

  bool setSize(const CRect& pixels) override;
  void setScaleFactor(double factor) override;
  void invalidRect(const CRect& rect) override;

  // Handles the events already read and draws what is dirty, in every open frame.
  static void serviceAll();
  // The run loop of the frame opened last, for timers; none while no frame is open.
  static std::shared_ptr<X11::IRunLoop> currentRunLoop();

 private:
  X11Frame(IPlatformFrameCallback* callback, std::shared_ptr<X11::IRunLoop> runLoop);
  bool open(const CRect& pixels, uint32_t parent);
  void onEvent() override;
  void handleEvents();
  void handle(const xcb_generic_event_t& event);
  void addPixels(CRect pixels);
  void paint();
  CPoint toFrame(int16_t x, int16_t y) const;

  IPlatformFrameCallback* callback_;
  std::shared_ptr<X11::IRunLoop> runLoop_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
  cairo_surface_t* surface_ = nullptr;
  bool handlerRegistered_ = false;
  CRect pixels_;
  double scale_ = 1.0;
  std::vector<CRect> pending_;  // device pixels
};

}  // namespace VSTGUI::Cairo
