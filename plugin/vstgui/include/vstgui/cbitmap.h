#pragma once

#include <memory>
#include <string>

#include "vstgui/geometry.h"

namespace VSTGUI {

// Names a bitmap resource. No pixel data is loaded until a drawing backend exists, so the
// size is what the description says (0 by 0 when it says nothing).
class CBitmap {
 public:
  explicit CBitmap(std::string resourceName, CPoint size = {}) : name_(std::move(resourceName)), size_(size) {}
  const std::string& getResourceName() const { return name_; }
  CCoord getWidth() const { return size_.x; }
  CCoord getHeight() const { return size_.y; }

 private:
  std::string name_;
  CPoint size_;
};

using SharedBitmap = std::shared_ptr<CBitmap>;

}  // namespace VSTGUI
