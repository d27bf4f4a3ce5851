#pragma once

#include <memory>
#include <string>

namespace VSTGUI {

class CFontDesc {
 public:
  CFontDesc(std::string name = "Arial", double size = 12.0, int32_t style = 0)
      : name_(std::move(name)), size_(size), style_(style) {}
  const std::string& getName() const { return name_; }
  double getSize() const { return size_; }
  int32_t getStyle() const { return style_; }

  enum Style : int32_t { kBoldFace = 1, kItalicFace = 2 };

 private:
  std::string name_;
  double size_;
  int32_t style_;
};

using SharedFont = std::shared_ptr<const CFontDesc>;

// The font a text view uses when the description names none.
SharedFont normalFont();

}  // namespace VSTGUI
