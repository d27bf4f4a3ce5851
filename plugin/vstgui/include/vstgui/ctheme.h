#pragma once

#include "vstgui/ccolor.h"

// The colours the stock controls draw with when no bitmap gives their look: one dark theme,
// so that every control of an editor reads the same way.
namespace VSTGUI::theme {

inline constexpr CColor kTrack{69, 76, 87};       // the path a value moves along
inline constexpr CColor kValue{240, 160, 48};     // the part of the path up to the value
inline constexpr CColor kBody{58, 64, 74};        // knob caps, switch and button faces
inline constexpr CColor kOutline{100, 108, 120};  // edges of faces
inline constexpr CColor kPointer{240, 240, 240};  // knob pointers, slider handles
inline constexpr CColor kHandleLine{40, 44, 52};  // the grip line across a slider handle
inline constexpr CColor kLit{250, 176, 64};       // a button that is on, a selected segment
inline constexpr CColor kLitEdge{255, 214, 140};

// An edge a little lighter than the face it surrounds.
inline constexpr CColor lighter(const CColor& c, uint8_t amount) {
  auto up = [amount](uint8_t v) { return static_cast<uint8_t>(v > 255 - amount ? 255 : v + amount); };
  return CColor(up(c.red), up(c.green), up(c.blue), c.alpha);
}

}  // namespace VSTGUI::theme
