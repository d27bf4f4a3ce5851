#pragma once

#include <cstdint>

#include "vstgui/cview.h"
#include "vstgui/icontrollistener.h"

namespace VSTGUI {

// A view with a value between its minimum and maximum, a tag and a listener.
class CControl : public CView {
 public:
  CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
           SharedBitmap background = nullptr);
  ~CControl() override;

  // Kept within minimum and maximum; NaN becomes the minimum.
  virtual void setValue(float value);
  float getValue() const { return value_; }
  void setValueNormalized(float normalized);
  float getValueNormalized() const;
  void setMin(float v) { min_ = v; }
  float getMin() const { return min_; }
  void setMax(float v) { max_ = v; }
  float getMax() const { return max_; }
  void setDefaultValue(float v) { default_ = v; }
  float getDefaultValue() const { return default_; }
  // A stepped control holds only steps + 1 evenly spaced values from its minimum to its maximum:
  // any other value it is given goes to the nearest of them (a half step up, as a discrete
  // parameter rounds), whatever sets it. 0, the default, leaves the value continuous.
  void setStepCount(int32_t steps);
  int32_t getStepCount() const { return steps_; }

  // The listener hears of the change before and after it.
  void setTag(int32_t tag);
  int32_t getTag() const { return tag_; }
  void setListener(IControlListener* listener) { listener_ = listener; }
  IControlListener* getListener() const { return listener_; }

  // Tells the listener of a value the user set.
  virtual void valueChanged();
  void beginEdit();
  void endEdit();
  bool isEditing() const { return editing_ > 0; }

 protected:
  // Offers a click with a modifier key to the listener; true when the listener used it.
  bool offerModifierClick(const CButtonState& buttons);
  // Moves the value by wheel notches, as one edit: a stepped control a whole step a notch (a
  // part of a step would land on the same value), any other control notchPart of its range.
  void stepByNotches(float notches, float notchPart);

 private:
  IControlListener* listener_;
  int32_t tag_;
  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  float default_ = 0.5f;
  int32_t steps_ = 0;
  int32_t editing_ = 0;
};

}  // namespace VSTGUI
