// The plug-in's views and sub-controllers beside the kit's, by the names a description gives.
#include <memory>

#include "customviews.h"
#include "displaysdescription.h"
#include "knoblinkcontroller.h"
#include "multislidercontroller.h"
#include "multisliderelement.h"
#include "plugingui.h"

using namespace VSTGUI;

// Exact names are checked before partial ones, and a name containing one of the parts matches
// anywhere in the string. An unknown name gives nullptr.
CView* PluginGUI::createCustomView(const std::string& viewName, const CRect& rect, IControlListener* listener,
                                   int32_t tag) {
  const auto contains = [&](const char* part) { return viewName.find(part) != std::string::npos; };
  if (viewName == "CustomWaveView") return new WaveView(rect, listener, tag);
  if (contains("ASPiK_DynamicMenu")) return new CustomOptionMenu(rect, listener, tag, nullptr, nullptr, 0);
  if (contains("ASPiK_DynamicLabel")) {
    auto* label = new CustomTextLabel(rect, "", nullptr, 0);
    label->setStyle(1);
    return label;
  }
  if (viewName == "CustomSpectrumView") return new WaveView(rect, listener, tag);
  if (viewName == "DisplaysDescription") return new DisplaysDescription(rect, 0, "", nullptr, 0);
  if (contains("MultiSliderElement")) {
    auto handle = std::make_shared<CBitmap>("todo-remember-what-you-named-it.bmp");
    // The slider index is the name's last character read as a digit. For example,
    // "MultiSliderElement2" gives '2' - '0' = 2. A last character that is not a digit gives a
    // value outside 0 to 9.
    const int32_t index = static_cast<signed char>(viewName.back()) - '0';
    return new MultiSliderElement(rect, listener, tag, std::move(handle), index);
  }
  return nullptr;
}

// Sub-controllers are matched by a part of the name, so each page can name its own
// MultiSliderController. Each call returns a new one bound to this editor.
IController* PluginGUI::createSubController(const std::string& name, const IUIDescription*) {
  if (name.find("KnobLinkController") != std::string::npos) return new KnobLinkController(this);
  if (name.find("MultiSliderController") != std::string::npos) return new MultiSliderController(this);
  return nullptr;
}

// A slider page follows its switch however the switch moved.
void PluginGUI::controlMovedFromOutside(CControl* control) {
  // Only controls whose listener is a page controller are passed on. followSelector itself ignores
  // any control but its page's switch.
  if (auto* page = dynamic_cast<MultiSliderController*>(control->getListener())) page->followSelector(control);
}
