#pragma once

// The host's window around the editor, as the editor controller sees it: the editor asks it for
// a new size when its zoom changes.
class IGUIWindowFrame {
 public:
  virtual ~IGUIWindowFrame() = default;
  // The new size in device pixels; true when the host took it.
  virtual bool setWindowFrameSize(double left, double top, double right, double bottom) = 0;
};
