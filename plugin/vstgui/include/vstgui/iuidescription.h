#pragma once

#include <cstdint>
#include <string>

#include "vstgui/cbitmap.h"
#include "vstgui/ccolor.h"
#include "vstgui/cfont.h"

namespace VSTGUI {

class IControlListener;
class IController;
class UIAttributes;

class IUIDescription {
 public:
  virtual ~IUIDescription() = default;
  // A bitmap of the description by name, or none.
  virtual SharedBitmap getBitmap(const std::string& name) const = 0;
  virtual SharedFont getFont(const std::string& name) const = 0;
  // A named colour, or a colour written as #rrggbb or #rrggbbaa.
  virtual bool getColor(const std::string& name, CColor& color) const = 0;
  // The number of a control-tag name, -1 when the description has no such tag.
  virtual int32_t getTagForName(const std::string& name) const = 0;
  // The listener the controller in scope gives for a control-tag name.
  virtual IControlListener* getControlListener(const std::string& name) const = 0;
  virtual IController* getController() const = 0;
  virtual const UIAttributes* getCustomAttributes(const std::string& name) const = 0;
};

}  // namespace VSTGUI
