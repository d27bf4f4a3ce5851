#pragma once

#include <cstdint>
#include <string>

#include "icustomview.h"
#include "vstgui/ctextlabel.h"

// The help label: bound to "Current Moused Over Param", it receives the hovered control's tag as
// a value text and shows that parameter's help text in its place when it draws.
class DisplaysDescription : public VSTGUI::CTextLabel, public ICustomView {
 public:
  DisplaysDescription(const VSTGUI::CRect& size, int32_t forcedStyle, const std::string& text,
                      VSTGUI::SharedBitmap background, int32_t style);
  ~DisplaysDescription() override;

  void draw(VSTGUI::CDrawContext* context) override;
  void refreshView() override;

  int32_t forcedStyle;
  int32_t cachedTag = -1;
  const char* cachedHelpText = "";  // the engine's static table text

 private:
  // What the last draw put in place of the value text; seeing it again means no hover came
  // in between (a window uncovered, a refresh), and the label keeps showing it.
  std::string shownText_;
  bool hasShown_ = false;
};
