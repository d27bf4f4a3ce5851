#pragma once

#include <cstdint>

#include "vstgui/cbuttonstate.h"

namespace VSTGUI {

class CControl;

class IControlListener {
 public:
  virtual ~IControlListener() = default;
  virtual void valueChanged(CControl* control) = 0;
  // Non-zero when the listener used the click; the control then ignores it.
  virtual int32_t controlModifierClicked(CControl*, CButtonState) { return 0; }
  virtual void controlBeginEdit(CControl*) {}
  virtual void controlEndEdit(CControl*) {}
  virtual void controlTagWillChange(CControl*) {}
  virtual void controlTagDidChange(CControl*) {}
};

}  // namespace VSTGUI
