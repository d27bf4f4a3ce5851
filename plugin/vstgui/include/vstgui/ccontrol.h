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
  // Moves the value by a part of its range, as one edit (a wheel notch).
  void stepValueNormalized(float delta);

 private:
  IControlListener* listener_;
  int32_t tag_;
  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  float default_ = 0.5f;
  int32_t editing_ = 0;
};

}  // namespace VSTGUI
