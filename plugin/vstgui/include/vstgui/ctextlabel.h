#pragma once

#include <string>

#include "vstgui/cparamdisplay.h"

namespace VSTGUI {

// Shows a text instead of its value.
class CTextLabel : public CParamDisplay {
 public:
  CTextLabel(const CRect& size, std::string text = "", SharedBitmap background = nullptr, int32_t style = 0);

  // Invalidates the label when the text changes.
  virtual void setText(const std::string& text);
  const std::string& getText() const { return text_; }

  void draw(CDrawContext* context) override;

 private:
  std::string text_;
};

}  // namespace VSTGUI
