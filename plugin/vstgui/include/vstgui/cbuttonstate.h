#pragma once

#include <cstdint>

namespace VSTGUI {

enum CButton : int32_t {
  kLButton = 1 << 1,
  kMButton = 1 << 2,
  kRButton = 1 << 3,
  kShift = 1 << 4,
  kControl = 1 << 5,
  kAlt = 1 << 6,
  kApple = 1 << 7,
  kButton4 = 1 << 8,
  kButton5 = 1 << 9,
  kDoubleClick = 1 << 10,
};

// The bits that name mouse buttons, as opposed to modifier keys.
inline constexpr int32_t kButtonMask = 0x30E;

class CButtonState {
 public:
  CButtonState(int32_t state = 0) : state_(state) {}
  int32_t getButtonState() const { return state_ & kButtonMask; }
  int32_t getModifierState() const { return state_ & (kShift | kControl | kAlt | kApple); }
  bool isLeftButton() const { return getButtonState() == kLButton; }
  bool isRightButton() const { return getButtonState() == kRButton; }
  int32_t operator()() const { return state_; }
  int32_t operator&(int32_t mask) const { return state_ & mask; }
  bool operator==(const CButtonState&) const = default;

 private:
  int32_t state_;
};

enum CMouseEventResult : int32_t {
  kMouseEventNotImplemented = 0,
  kMouseEventHandled = 1,
  kMouseEventNotHandled = 2,
  // Handled, and the view wants no move or up event of this press.
  kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
};

}  // namespace VSTGUI
