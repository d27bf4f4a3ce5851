/*
 * Implements a VSTGUI frame as an X11 child window on its own xcb connection, drawn through a
 * cairo xcb surface. The host's run loop calls onEvent when the connection's descriptor is
 * readable. Events become mouse callbacks or pending damage rectangles, and paint then redraws the
 * pending region through the frame callback. Damage is kept in window pixels, clipped to the
 * window and merged beyond a limit, while views draw in frame units, with scale_ converting
 * between the two. Open frames are listed so serviceAll can pump each one and currentRunLoop can
 * find a run loop.
 */
#include "x11frame.h"

#include <cairo-xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vstgui/cairo/ccairodrawcontext.h"

namespace VSTGUI::Cairo {

namespace {
// Only exposure, button (wheel included), motion and crossing events are selected; no key events
// are asked for.
constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                XCB_EVENT_MASK_LEAVE_WINDOW;
// Beyond this many separate rectangles the pending region becomes one that holds them all.
constexpr std::size_t kMaxPending = 16;
// X wheel "buttons": up and down.
constexpr uint8_t kWheelUp = 4;
constexpr uint8_t kWheelDown = 5;

// Main thread only, like everything here.
std::vector<X11Frame*>& openFrames() {
  // A function-local static, built on first use. Frames add themselves once fully opened and
  // remove themselves in the destructor.
  static std::vector<X11Frame*> frames;
  return frames;
}

template <typename T>
struct Reply {
  // Owns an xcb reply, which is allocated with malloc and so released with free. A null reply
  // tests as false.
  T* data;
  explicit Reply(T* d) : data(d) {}
  ~Reply() { std::free(data); }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  T* operator->() const { return data; }
  explicit operator bool() const { return data != nullptr; }
};

xcb_visualtype_t* findVisual(xcb_connection_t* connection, xcb_visualid_t id) {
  // Every screen and depth is searched, so the parent's visual is found whichever screen it is on.
  // Null means no match.
  for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem; xcb_screen_next(&screen)) {
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth)) {
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
        if (visual.data->visual_id == id) return visual.data;
      }
    }
  }
  return nullptr;
}

// Alt is the first modifier on every common keyboard map.
int32_t modifiers(uint16_t state) {
  int32_t result = 0;
  if (state & XCB_MOD_MASK_SHIFT) result |= kShift;
  if (state & XCB_MOD_MASK_CONTROL) result |= kControl;
  if (state & XCB_MOD_MASK_1) result |= kAlt;
  return result;
}

int32_t heldButtons(uint16_t state) {
  int32_t result = 0;
  if (state & XCB_BUTTON_MASK_1) result |= kLButton;
  if (state & XCB_BUTTON_MASK_2) result |= kMButton;
  if (state & XCB_BUTTON_MASK_3) result |= kRButton;
  return result;
}

// Only buttons 1 to 3 map to mouse buttons. Wheel and extra buttons give 0, and callers skip them.
int32_t button(uint8_t detail) {
  switch (detail) {
    case 1: return kLButton;
    case 2: return kMButton;
    case 3: return kRButton;
    default: return 0;
  }
}
}  // namespace

std::unique_ptr<X11Frame> X11Frame::create(IPlatformFrameCallback* callback, const CRect& pixels, uint32_t parent,
                                           std::shared_ptr<X11::IRunLoop> runLoop) {
  // A null callback or run loop, or a zero parent, creates nothing. A failed open returns null,
  // and the destructor then undoes whatever open had finished.
  if (!callback || !runLoop || parent == 0) return nullptr;
  std::unique_ptr<X11Frame> frame(new X11Frame(callback, std::move(runLoop)));
  if (!frame->open(pixels, parent)) return nullptr;
  return frame;
}

X11Frame::X11Frame(IPlatformFrameCallback* callback, std::shared_ptr<X11::IRunLoop> runLoop)
    : callback_(callback), runLoop_(std::move(runLoop)) {}

bool X11Frame::open(const CRect& pixels, uint32_t parent) {
  // A connection of our own: errors come back as values, and nothing is shared with the host's.
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_)) return false;
  // Both requests are sent before either reply is awaited, so together they cost one round trip.
  const auto attributesCookie = xcb_get_window_attributes(connection_, parent);
  const auto geometryCookie = xcb_get_geometry(connection_, parent);
  Reply attributes(xcb_get_window_attributes_reply(connection_, attributesCookie, nullptr));
  Reply geometry(xcb_get_geometry_reply(connection_, geometryCookie, nullptr));
  if (!attributes || !geometry) return false;
  xcb_visualtype_t* visual = findVisual(connection_, attributes->visual);
  if (!visual) return false;

  // The size is rounded to whole pixels and kept at least 1: 300.6 by 0.2 becomes 301 by 1. X
  // window sides are 16-bit, so each is capped at 32767 in the request.
  pixels_ = CRect(0, 0, std::max(1.0, std::round(pixels.getWidth())), std::max(1.0, std::round(pixels.getHeight())));
  const auto width = static_cast<uint16_t>(std::min(pixels_.getWidth(), 32767.0));
  const auto height = static_cast<uint16_t>(std::min(pixels_.getHeight(), 32767.0));
  window_ = xcb_generate_id(connection_);
  // No background: every pixel is drawn by us, so nothing flashes before the first paint.
  const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, kEventMask, attributes->colormap};
  const auto created = xcb_create_window_checked(connection_, geometry->depth, window_, parent, 0, 0, width, height, 0,
                                                 XCB_WINDOW_CLASS_INPUT_OUTPUT, attributes->visual, mask, values);
  // A checked request waits for the server's answer. On an error, window_ is zeroed so the
  // destructor does not destroy a window that was never made.
  if (xcb_generic_error_t* error = xcb_request_check(connection_, created)) {
    std::free(error);
    window_ = 0;
    return false;
  }
  surface_ = cairo_xcb_surface_create(connection_, window_, visual, width, height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return false;
  xcb_map_window(connection_, window_);
  xcb_flush(connection_);
  // Listening starts only once the window and surface exist. The frame is listed, and its whole
  // area made pending, only when registration succeeded.
  handlerRegistered_ = runLoop_->registerEventHandler(xcb_get_file_descriptor(connection_), this);
  if (!handlerRegistered_) return false;
  openFrames().push_back(this);
  addPixels(pixels_);
  return true;
}

X11Frame::~X11Frame() {
  // The frame is unlisted first, so later serviceAll and currentRunLoop calls no longer see it.
  std::erase(openFrames(), this);
  if (handlerRegistered_) runLoop_->unregisterEventHandler(this);
  if (surface_) {
    // cairo keeps a device per connection: it must let go of it before the connection closes.
    cairo_device_t* device = cairo_device_reference(cairo_surface_get_device(surface_));
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    if (device) {
      cairo_device_finish(device);
      cairo_device_destroy(device);
    }
  }
  // Teardown runs in order: handler, surface and device, window, then connection, each only if it
  // was created.
  if (window_) {
    xcb_destroy_window(connection_, window_);
    // A round trip: the window is gone before the host goes on (and perhaps destroys the parent).
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }
  if (connection_) xcb_disconnect(connection_);
}

bool X11Frame::setSize(const CRect& pixels) {
  const CRect wanted(0, 0, std::max(1.0, std::round(pixels.getWidth())), std::max(1.0, std::round(pixels.getHeight())));
  // An unchanged size returns early without repainting. Otherwise the window and the surface are
  // resized together, and the whole area is repainted at once.
  if (wanted == pixels_) return true;
  pixels_ = wanted;
  const uint32_t size[] = {static_cast<uint32_t>(std::min(pixels_.getWidth(), 32767.0)),
                           static_cast<uint32_t>(std::min(pixels_.getHeight(), 32767.0))};
  xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  cairo_xcb_surface_set_size(surface_, static_cast<int>(size[0]), static_cast<int>(size[1]));
  addPixels(pixels_);
  paint();
  return true;
}

void X11Frame::setScaleFactor(double factor) {
  // Non-positive, NaN or infinite factors are ignored, as is the current one. A new factor makes
  // the whole window pending.
  if (!(factor > 0.0) || !std::isfinite(factor) || factor == scale_) return;
  scale_ = factor;
  addPixels(pixels_);
}

// Frame units are converted to window pixels and widened by one pixel on each side: at scale 2,
// left 10.3 and right 20 become pixels 19 and 41.
void X11Frame::invalidRect(const CRect& rect) {
  // Anti-aliased edges reach into the next pixel.
  addPixels(CRect(std::floor(rect.left * scale_) - 1, std::floor(rect.top * scale_) - 1,
                  std::ceil(rect.right * scale_) + 1, std::ceil(rect.bottom * scale_) + 1));
}

void X11Frame::addPixels(CRect pixels) {
  // The rectangle is clipped to the window first. An area already inside one pending rectangle
  // adds nothing.
  pixels.bound(pixels_);
  if (pixels.isEmpty()) return;
  for (const CRect& r : pending_) {
    if (r.contains(pixels)) return;
  }
  // At 16 rectangles, all of them plus the new one collapse into their union. The list therefore
  // never holds more than 16, and a paint clips to at most that many pieces.
  if (pending_.size() >= kMaxPending) {
    for (const CRect& r : pending_) pixels.unite(r);
    pending_.clear();
  }
  pending_.push_back(pixels);
}

// Event positions are in window pixels; dividing by scale_ gives frame units.
CPoint X11Frame::toFrame(int16_t x, int16_t y) const { return CPoint(x / scale_, y / scale_); }

void X11Frame::onEvent() {
  // Events are handled first, so exposures and any damage their callbacks cause are painted in the
  // same call.
  handleEvents();
  paint();
}

void X11Frame::handleEvents() {
  // Every queued event is read without blocking. xcb allocates each one, and it is freed after
  // handling.
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    handle(*event);
    std::free(event);
  }
  // A broken connection stays readable: stop listening rather than spin the host's loop.
  if (xcb_connection_has_error(connection_) && handlerRegistered_) {
    runLoop_->unregisterEventHandler(this);
    handlerRegistered_ = false;
  }
}

void X11Frame::handle(const xcb_generic_event_t& event) {
  // The top bit marks events sent by another client. It is masked off so those events are handled
  // too.
  switch (event.response_type & 0x7f) {
    case XCB_EXPOSE: {
      const auto& e = reinterpret_cast<const xcb_expose_event_t&>(event);
      // Exposure areas are already in window pixels, so they go straight into the pending region.
      addPixels(CRect(e.x, e.y, e.x + e.width, e.y + e.height));
      break;
    }
    case XCB_BUTTON_PRESS: {
      const auto& e = reinterpret_cast<const xcb_button_press_event_t&>(event);
      const CPoint where = toFrame(e.event_x, e.event_y);
      if (e.detail == kWheelUp || e.detail == kWheelDown) {
        // Each wheel press is one step, with up positive. Releases of wheel buttons are dropped,
        // because button() maps them to 0.
        callback_->platformOnMouseWheel(where, e.detail == kWheelUp ? 1.0f : -1.0f, modifiers(e.state));
      } else if (const int32_t pressed = button(e.detail)) {
        CPoint p = where;
        callback_->platformOnMouseDown(p, pressed | modifiers(e.state));
      }
      break;
    }
    case XCB_BUTTON_RELEASE: {
      const auto& e = reinterpret_cast<const xcb_button_release_event_t&>(event);
      if (const int32_t released = button(e.detail)) {
        CPoint p = toFrame(e.event_x, e.event_y);
        callback_->platformOnMouseUp(p, released | modifiers(e.state));
      }
      break;
    }
    case XCB_MOTION_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
      CPoint p = toFrame(e.event_x, e.event_y);
      // Motion reports the buttons held during the move, read from the state mask, together with
      // the modifiers.
      callback_->platformOnMouseMoved(p, heldButtons(e.state) | modifiers(e.state));
      break;
    }
    case XCB_ENTER_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_enter_notify_event_t&>(event);
      CPoint p = toFrame(e.event_x, e.event_y);
      callback_->platformOnMouseMoved(p, heldButtons(e.state) | modifiers(e.state));
      break;
    }
    case XCB_LEAVE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_leave_notify_event_t&>(event);
      // Grabs and moves into a window of our own are no leaving.
      if (e.mode != XCB_NOTIFY_MODE_NORMAL || e.detail == XCB_NOTIFY_DETAIL_INFERIOR) break;
      CPoint p = toFrame(e.event_x, e.event_y);
      callback_->platformOnMouseExited(p, heldButtons(e.state) | modifiers(e.state));
      break;
    }
    default: break;
  }
}

void X11Frame::paint() {
  // Without pending damage, a surface or a working connection, nothing is drawn and the damage
  // stays pending.
  if (pending_.empty() || !surface_ || xcb_connection_has_error(connection_)) return;
  // Views may ask for more while they draw: that goes to the next paint.
  std::vector<CRect> region;
  region.swap(pending_);
  // bounds ends as the union of every pending rectangle and is handed to the views in frame units.
  // The clip keeps the separate pieces.
  CRect bounds = region.front();
  cairo_t* cr = cairo_create(surface_);
  for (const CRect& r : region) {
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    bounds.unite(r);
  }
  cairo_clip(cr);
  // Drawn off screen first, so that no half-drawn state ever shows.
  cairo_push_group(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  {
    CCairoDrawContext context(cr, scale_);
    // Pixels become frame units here: at scale 2, pixels 0 to 100 become 0 to 50.
    const CRect update(bounds.left / scale_, bounds.top / scale_, bounds.right / scale_, bounds.bottom / scale_);
    callback_->platformDrawRect(&context, update);
  }
  cairo_pop_group_to_source(cr);
  // The finished group is copied onto the window, limited to the clip.
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  xcb_flush(connection_);
}

void X11Frame::serviceAll() {
  // Iterates over a copy of the list, so frames opened or closed by callbacks do not disturb the
  // loop.
  for (X11Frame* frame : std::vector(openFrames())) {
    frame->handleEvents();
    frame->paint();
  }
}

std::shared_ptr<X11::IRunLoop> X11Frame::currentRunLoop() {
  // Gives the run loop of the most recently opened frame, or null when no frame is open.
  return openFrames().empty() ? nullptr : openFrames().back()->runLoop_;
}

}  // namespace VSTGUI::Cairo
