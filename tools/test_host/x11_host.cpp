/*
 * Starts a private Xvfb and reads its display number from a pipe, serves the plug-in run loop
 * interface with poll, and wraps an X parent window and XTEST input. RunLoop holds a reference on
 * each registered handler and timer until it is unregistered or the loop is destroyed. serveOnce
 * waits in poll until the nearest timer or the deadline, then calls handlers whose descriptors are
 * ready, then timers that are due; pump and pumpUntil repeat it on the calling thread. Methods
 * that change X state end with XSync, so the server has acted before they return.
 */
#include "x11_host.hpp"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

using namespace Steinberg;

namespace test_host {

namespace {
// A steady clock, so deadlines do not jump when the wall clock is changed.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Xvfb::Xvfb() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    failure = "no pipe";
    return;
  }
  // Taken before fork so the child can tell whether the parent died before prctl took effect.
  const pid_t parent = getpid();
  pid = fork();
  if (pid < 0) {
    failure = "no fork";
    close(pipeFds[0]);
    close(pipeFds[1]);
    return;
  }
  if (pid == 0) {
    // The server goes with the test, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent exited between fork and prctl, no death signal would ever arrive; the child is
    // then reparented, getppid differs, and it quits.
    if (getppid() != parent) _exit(1);
    close(pipeFds[0]);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      dup2(devNull, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
    }
    // The pipe's write end is not close-on-exec, so this descriptor number stays valid inside
    // Xvfb.
    const std::string fd = std::to_string(pipeFds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // Reached only if execlp failed, for instance with no Xvfb on the PATH.
    _exit(127);
  }
  // With the parent's write end closed, the child's exit ends the read with EOF or POLLHUP.
  close(pipeFds[1]);
  // The server writes its display number and a newline once it accepts connections.
  std::string number;
  char c = 0;
  pollfd readable{pipeFds[0], POLLIN, 0};
  const int64_t deadline = nowMs() + 20000;
  // Poll wakes every 200 ms to check the 20 s deadline. Digits gather until a newline, EOF or read
  // error; "12\n" gives ":12".
  while (nowMs() < deadline && poll(&readable, 1, 200) >= 0) {
    if (!(readable.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t got = read(pipeFds[0], &c, 1);
    if (got <= 0 || c == '\n') break;
    number += c;
  }
  close(pipeFds[0]);
  // Covers a timeout, an exec failure and an exit before writing. pid stays positive, so the
  // destructor still stops and reaps the child.
  if (number.empty()) {
    failure = "Xvfb did not start (is it installed?)";
    return;
  }
  name = ":" + number;
}

Xvfb::~Xvfb() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  // Reaps the child so it does not linger as a zombie.
  waitpid(pid, &status, 0);
}

RunLoop::~RunLoop() {
  for (const Handler& h : handlers) h.handler->release();
  for (const Timer& t : timers) t.handler->release();
}

tresult PLUGIN_API RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) {
  if (!handler || fd < 0) return kInvalidArgument;
  // Registering one handler twice gives two entries and two references; each unregister removes
  // only the first.
  handler->addRef();
  handlers.push_back({handler, fd});
  return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(Linux::IEventHandler* handler) {
  const auto it =
      std::find_if(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.handler == handler; });
  if (it == handlers.end()) return kInvalidArgument;
  handlers.erase(it);
  handler->release();
  return kResultTrue;
}

tresult PLUGIN_API RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) {
  // A zero interval would make the timer due on every pass.
  if (!handler || milliseconds == 0) return kInvalidArgument;
  handler->addRef();
  const auto interval = static_cast<int64_t>(milliseconds);
  timers.push_back({handler, interval, nowMs() + interval});
  return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer(Linux::ITimerHandler* handler) {
  const auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
  if (it == timers.end()) return kInvalidArgument;
  timers.erase(it);
  handler->release();
  return kResultTrue;
}

void RunLoop::serveOnce(int64_t deadline) {
  int64_t next = deadline;
  for (const Timer& t : timers) next = std::min(next, t.due);
  std::vector<pollfd> fds;
  for (const Handler& h : handlers) fds.push_back({h.fd, POLLIN, 0});
  // Deadline 500 ms away and a timer due in 30 ms: poll waits 30 ms. A past due time gives 0, not
  // a negative wait.
  const int wait = static_cast<int>(std::max<int64_t>(0, next - nowMs()));
  if (poll(fds.data(), fds.size(), wait) > 0) {
    // A handler may unregister others: each is looked up again before it is called.
    for (const pollfd& p : fds) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      // A copy is walked, so a callback that unregisters handlers cannot invalidate the iteration.
      for (const Handler& h : std::vector(handlers)) {
        if (h.fd == p.fd &&
            std::any_of(handlers.begin(), handlers.end(), [&](const Handler& k) { return k.handler == h.handler; }))
          h.handler->onFDIsSet(h.fd);
      }
    }
  }
  const int64_t now = nowMs();
  // Also walked over a copy, each timer looked up again in case an earlier callback removed it.
  for (const Timer& t : std::vector(timers)) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& k) { return k.handler == t.handler; });
    if (it == timers.end() || it->due > now) continue;
    // The next due time counts from now, so a late timer fires once per pass instead of catching
    // up on missed intervals.
    it->due = now + it->interval;
    t.handler->onTimer();
  }
}

void RunLoop::pump(int milliseconds) {
  const int64_t deadline = nowMs() + milliseconds;
  while (nowMs() < deadline) serveOnce(deadline);
}

bool RunLoop::pumpUntil(const std::function<bool()>& condition, int milliseconds) {
  const int64_t deadline = nowMs() + milliseconds;
  while (!condition()) {
    if (nowMs() >= deadline) return false;
    // Slices of at most 20 ms keep the condition checked that often even when nothing happens.
    serveOnce(std::min(deadline, nowMs() + 20));
  }
  return true;
}

ParentWindow::ParentWindow(Display* d, int width, int height, int x, int y) : display(d) {
  const int screen = DefaultScreen(display);
  window =
      XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, BlackPixel(display, screen), WhitePixel(display, screen));
  XMapWindow(display, window);
  XSync(display, False);
}

ParentWindow::~ParentWindow() {
  XDestroyWindow(display, window);
  XSync(display, False);
}

std::vector<Window> ParentWindow::children() const {
  Window root = 0;
  Window parent = 0;
  Window* list = nullptr;
  unsigned count = 0;
  std::vector<Window> found;
  // Only direct children are listed, in the server's stacking order.
  if (XQueryTree(display, window, &root, &parent, &list, &count)) {
    found.assign(list, list + count);
    if (list) XFree(list);
  }
  return found;
}

std::vector<uint32_t> ParentWindow::pixels(int x, int y, int width, int height) const {
  // Flushes drawing this connection queued so the read-back sees it.
  XSync(display, False);
  std::vector<uint32_t> result;
  XImage* image =
      XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return result;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column)
      result.push_back(static_cast<uint32_t>(XGetPixel(image, column, row) & 0xffffff));
  }
  XDestroyImage(image);
  return result;
}

uint32_t ParentWindow::pixel(int x, int y) const {
  const std::vector<uint32_t> one = pixels(x, y, 1, 1);
  // No 0xRRGGBB value has its top byte set, so this failure value cannot clash with a real colour.
  return one.empty() ? 0xffffffffu : one.front();
}

void ParentWindow::resize(int width, int height) {
  XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display, False);
}

void Pointer::moveTo(int x, int y) {
  // Screen -1 means the current screen; the point is relative to its root window.
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);
}

void Pointer::press(unsigned button) {
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  XSync(display, False);
}

void Pointer::release(unsigned button) {
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  XSync(display, False);
}

void Pointer::wheel(int notches) {
  // Positive counts press button 4, negative ones button 5; zero sends nothing.
  const unsigned button = notches > 0 ? 4 : 5;  // X's wheel up and down
  for (int i = 0; i < std::abs(notches); ++i) {
    press(button);
    release(button);
  }
}

void Pointer::holdAlt(bool down) {
  // The key stays down until holdAlt(false).
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Alt_L), down ? True : False, CurrentTime);
  XSync(display, False);
}

}  // namespace test_host
