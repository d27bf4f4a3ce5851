/*
 * Keeps one editor tag's parameter copy together with the controls bound to it. Each control joins
 * at most once and is searched by frame point for hover and click handling. A new value is stored
 * in the copy and pushed to the other controls, but a value from outside is held back while a
 * control is being dragged. The point search skips hidden or mouse-disabled controls and reports
 * kit-reserved tags as -1.
 */
#include "tagbinding.h"

#include <algorithm>

#include "vstgui/ctextlabel.h"

using namespace VSTGUI;

// Both bounds are inclusive, so kPresetId (0x20004) lies inside the range.
bool inKitReservedRange(int32_t tag) { return tag >= 0x20000 && tag <= 131999; }

void TagBinding::addControl(CControl* control) {
  if (control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
    controls_.push_back(control);
}

bool TagBinding::removeControl(CControl* control) { return std::erase(controls_, control) > 0; }

bool TagBinding::anyControlEditing() const {
  return std::any_of(controls_.begin(), controls_.end(), [](const CControl* c) { return c->isEditing(); });
}

void TagBinding::updateFromValue(double value, CControl* sender) {
  // A non-null sender means the user moved one of these controls, so the update always goes
  // through. With no sender, a plug-in value arriving mid-drag would yank the control away from
  // the user, so it is dropped. A later update with the same value applies once editing ends.
  if (!sender && anyControlEditing()) return;
  parameter_->setValue(value);
  for (CControl* control : controls_) {
    if (control != sender) refreshControl(control);
  }
}

void TagBinding::refreshControl(CControl* control) const {
  if (auto* label = dynamic_cast<CTextLabel*>(control)) {
    label->setText(parameter_->valueText());
  } else {
    // The copy converts its actual value to 0..1 because controls hold normalized values.
    control->setValueNormalized(static_cast<float>(parameter_->actualToNormalized(parameter_->getValue())));
  }
  control->invalid();
}

bool TagBinding::isControlInteractive(const CControl* control) {
  if (!control || !control->isVisible() || !control->getMouseEnabled()) return false;
  // Walks every ancestor up to the frame, so a control inside a hidden container, such as a slider
  // of an unpicked page, does not count.
  for (const CView* up = control->getParentView(); up; up = up->getParentView()) {
    if (!up->isVisible()) return false;
  }
  return true;
}

CControl* TagBinding::controlAtPoint(const CPoint& where) const {
  // Controls are checked in binding order, and the first hit wins.
  for (CControl* control : controls_) {
    if (!isControlInteractive(control)) continue;
    CPoint local = where;
    control->frameToLocal(local);
    if (control->getViewSize().pointInside(local)) return control;
  }
  return nullptr;
}

int32_t TagBinding::tagAtPoint(const CPoint& where) const {
  const CControl* control = controlAtPoint(where);
  if (!control) return -1;
  const int32_t tag = control->getTag();
  return inKitReservedRange(tag) ? -1 : tag;
}
