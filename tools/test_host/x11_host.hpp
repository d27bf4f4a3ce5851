// What a Linux host gives an editor: an X server (a private Xvfb), a parent window and a run
// loop built on poll, which the plug-in frame (plug_frame.hpp) offers the view.
#pragma once

#include "host_objects.hpp"

#include "pluginterfaces/gui/iplugview.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_host {

// An X server of the test's own: started with -displayfd so that it takes a free display, and
// stopped when this goes away (or, should the test die, when the test process does).
class Xvfb {
 public:
  Xvfb();
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool running() const { return !name.empty(); }
  const std::string& display() const { return name; }
  const std::string& error() const { return failure; }

 private:
  pid_t pid = -1;
  std::string name;
  std::string failure;
};

// The host's event loop: file descriptors and timers, served by poll on the test's thread.
class RunLoop : public StackObject<Steinberg::Linux::IRunLoop> {
 public:
  ~RunLoop();
  Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                     Steinberg::Linux::FileDescriptor fd) override;
  Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                              Steinberg::Linux::TimerInterval milliseconds) override;
  Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

  // Serves handlers and timers for the time given.
  void pump(int milliseconds);
  // Serves them until the condition holds (true) or the time is up (false).
  bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 3000);
  std::size_t eventHandlers() const { return handlers.size(); }
  std::size_t timerCount() const { return timers.size(); }
  std::vector<int64_t> timerIntervals() const {
    std::vector<int64_t> intervals;
    for (const Timer& t : timers) intervals.push_back(t.interval);
    return intervals;
  }

 private:
  struct Handler {
    Steinberg::Linux::IEventHandler* handler;
    int fd;
  };
  struct Timer {
    Steinberg::Linux::ITimerHandler* handler;
    int64_t interval;
    int64_t due;
  };
  void serveOnce(int64_t deadline);
  std::vector<Handler> handlers;
  std::vector<Timer> timers;
};

// A top-level window of the test's own connection, in which editors open.
class ParentWindow {
 public:
  ParentWindow(Display* display, int width, int height, int x = 0, int y = 0);
  ~ParentWindow();
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;

  Window id() const { return window; }
  void* handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
  // The windows the editor made in it.
  std::vector<Window> children() const;
  // The colour of a pixel as 0xRRGGBB, as the screen shows it.
  uint32_t pixel(int x, int y) const;
  // The pixels of a rectangle, row by row.
  std::vector<uint32_t> pixels(int x, int y, int width, int height) const;
  void resize(int width, int height);

 private:
  Display* display;
  Window window;
};

// Synthetic input through the XTEST extension, at screen coordinates.
class Pointer {
 public:
  explicit Pointer(Display* server) : display(server) {}
  void moveTo(int x, int y);
  void press(unsigned button = 1);
  void release(unsigned button = 1);
  // Notches away from the user (negative: towards), each a click of the wheel's button.
  void wheel(int notches);
  void holdAlt(bool down);

 private:
  Display* display;
};

}  // namespace test_host
