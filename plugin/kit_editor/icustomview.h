#pragma once

// A view the plug-in core may talk to through the GUI connector.
class ICustomView {
 public:
  virtual ~ICustomView() = default;
  virtual void refreshView() {}
  virtual void pushDataValue(double) {}
  virtual void sendMessage(void*) {}
};
