#pragma once

#include <cstdint>
#include <string>

#include "vstgui/icontrollistener.h"

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

// The description reader asks the controller in scope about each node it builds.
class IController : public IControlListener {
 public:
  virtual int32_t getTagForName(const std::string& /*name*/, int32_t registeredTag) const { return registeredTag; }
  virtual IControlListener* getControlListener(const std::string& /*controlTagName*/) { return this; }
  // A view for the node, or none to let the reader build the node's class.
  virtual CView* createView(const UIAttributes&, const IUIDescription*) { return nullptr; }
  virtual CView* verifyView(CView* view, const UIAttributes&, const IUIDescription*) { return view; }
  virtual IController* createSubController(const std::string& /*name*/, const IUIDescription*) { return nullptr; }
};

}  // namespace VSTGUI
