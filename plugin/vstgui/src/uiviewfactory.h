#pragma once

#include <string>

namespace VSTGUI {

class CView;
class IController;
class IUIDescription;
class UIAttributes;

// A new view of a toolkit class, with an empty rectangle; none for an unknown class name.
CView* createViewOfClass(const std::string& className);

// Applies a node's attributes to a view, by what the view is (a control gets the control
// attributes, a text label the label's, and so on). The control tag comes last, so the
// control's listener hears of it once everything else is in place.
void applyViewAttributes(CView& view, const UIAttributes& attributes, const IUIDescription& description,
                         const IController* controller);

}  // namespace VSTGUI
