#pragma once

namespace VSTGUI::Win32 {

// GDI+ runs while any session lives: the first one starts it, the last one shuts it down, so a
// module that shows no editor never starts it. GDI+ takes its notifications on the thread that
// starts it instead of a thread of its own. The host's main thread only.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  // False when GDI+ could not start: nothing may be drawn then.
  bool ok() const { return ok_; }
  // Sessions alive now.
  static int count();

 private:
  bool ok_ = false;
};

}  // namespace VSTGUI::Win32
