/*
 * Gives every caller the same shared 12-point Arial description, built once on first use.
 */
#include "vstgui/cfont.h"

namespace VSTGUI {

SharedFont normalFont() {
  static const SharedFont font = std::make_shared<const CFontDesc>("Arial", 12.0);
  return font;
}

}  // namespace VSTGUI
