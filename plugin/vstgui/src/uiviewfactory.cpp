/*
 * Makes bare toolkit views by class name, then dresses them from a node's attributes.
 * applyViewAttributes applies its layers by dynamic type: every view gets geometry, transparency
 * and background; containers get a background colour; controls get their range, then display,
 * label, slider and switch specifics, and last the control tag. Bitmap, font and colour names are
 * resolved through the description. An attribute that is missing or does not resolve leaves the
 * view's own setting alone.
 */
#include "uiviewfactory.h"

#include "vstgui/cbuttons.h"
#include "vstgui/cknob.h"
#include "vstgui/cslider.h"
#include "vstgui/cswitch.h"
#include "vstgui/ctextlabel.h"
#include "vstgui/cviewcontainer.h"
#include "vstgui/icontroller.h"
#include "vstgui/iuidescription.h"
#include "vstgui/uiattributes.h"

namespace VSTGUI {

CView* createViewOfClass(const std::string& className) {
  const CRect empty;
  // Every view starts with an empty rectangle, and applyView later sets the real one from origin
  // and size.
  if (className == "CViewContainer") return new CViewContainer(empty);
  if (className == "CParamDisplay") return new CParamDisplay(empty);
  if (className == "CTextLabel") return new CTextLabel(empty);
  // Both names give a vertical slider; the orientation attribute may change its direction later.
  if (className == "CSlider" || className == "CVerticalSlider")
    return new CVerticalSlider(empty, nullptr, -1, 0, 0, nullptr, nullptr);
  if (className == "CVerticalSwitch") return new CVerticalSwitch(empty, nullptr, -1, nullptr);
  if (className == "CKnob") return new CKnob(empty, nullptr, -1, nullptr);
  if (className == "COnOffButton") return new COnOffButton(empty);
  return nullptr;
}

namespace {
// set is called only when getColor resolves the text, either as a named colour or as literal hex.
void applyColor(const UIAttributes& a, const IUIDescription& d, const char* name, auto&& set) {
  const std::string* text = a.getAttributeValue(name);
  CColor color;
  if (text && d.getColor(*text, color)) set(color);
}

SharedBitmap bitmapAttribute(const UIAttributes& a, const IUIDescription& d, const char* name) {
  const std::string* text = a.getAttributeValue(name);
  return text ? d.getBitmap(*text) : nullptr;
}

void applyView(CView& view, const UIAttributes& a, const IUIDescription& d) {
  // Both start from the current rectangle, so giving only origin moves the view and keeps its
  // size, and giving only size keeps its origin.
  CPoint origin = view.getViewSize().getTopLeft();
  CPoint size = view.getViewSize().getSize();
  const bool hasOrigin = a.getPointAttribute("origin", origin);
  const bool hasSize = a.getPointAttribute("size", size);
  if (hasOrigin || hasSize) view.setViewSize(CRect(origin, size));
  bool flag = false;
  if (a.getBooleanAttribute("transparent", flag)) view.setTransparency(flag);
  if (a.getBooleanAttribute("mouse-enabled", flag)) view.setMouseEnabled(flag);
  double opacity = 1.0;
  if (a.getDoubleAttribute("opacity", opacity)) view.setAlphaValue(static_cast<float>(opacity));
  if (const std::string* tip = a.getAttributeValue("tooltip")) view.setTooltipText(*tip);
  if (SharedBitmap b = bitmapAttribute(a, d, "bitmap")) view.setBackground(std::move(b));
}

void applyContainer(CViewContainer& c, const UIAttributes& a, const IUIDescription& d) {
  applyColor(a, d, "background-color", [&](const CColor& color) { c.setBackgroundColor(color); });
}

void applyControl(CControl& c, const UIAttributes& a) {
  double v = 0.0;
  // Doubles are narrowed to float. Missing attributes keep the control's current range and
  // default.
  if (a.getDoubleAttribute("min-value", v)) c.setMin(static_cast<float>(v));
  if (a.getDoubleAttribute("max-value", v)) c.setMax(static_cast<float>(v));
  if (a.getDoubleAttribute("default-value", v)) c.setDefaultValue(static_cast<float>(v));
}

void applyParamDisplay(CParamDisplay& p, const UIAttributes& a, const IUIDescription& d) {
  if (const std::string* font = a.getAttributeValue("font")) p.setFont(d.getFont(*font));
  applyColor(a, d, "font-color", [&](const CColor& c) { p.setFontColor(c); });
  applyColor(a, d, "back-color", [&](const CColor& c) { p.setBackColor(c); });
  applyColor(a, d, "frame-color", [&](const CColor& c) { p.setFrameColor(c); });
  if (const std::string* align = a.getAttributeValue("text-alignment")) {
    // An alignment other than left, center or right keeps the current one.
    if (*align == "left") p.setHoriAlign(kLeftText);
    if (*align == "center") p.setHoriAlign(kCenterText);
    if (*align == "right") p.setHoriAlign(kRightText);
  }
  // Each style attribute sets or clears only its own bit, and bits without an attribute keep their
  // current state.
  int32_t style = p.getStyle();
  bool flag = false;
  if (a.getBooleanAttribute("style-no-frame", flag))
    style = flag ? style | CParamDisplay::kNoFrame : style & ~CParamDisplay::kNoFrame;
  if (a.getBooleanAttribute("style-no-draw", flag))
    style = flag ? style | CParamDisplay::kNoDrawStyle : style & ~CParamDisplay::kNoDrawStyle;
  if (a.getBooleanAttribute("style-no-text", flag))
    style = flag ? style | CParamDisplay::kNoTextStyle : style & ~CParamDisplay::kNoTextStyle;
  p.setStyle(style);
  int32_t precision = 0;
  if (a.getIntegerAttribute("value-precision", precision)) p.setPrecision(precision);
}

void applySlider(CSlider& s, const UIAttributes& a, const IUIDescription& d) {
  if (SharedBitmap b = bitmapAttribute(a, d, "handle-bitmap")) s.setHandle(std::move(b));
  CPoint offset;
  if (a.getPointAttribute("handle-offset", offset)) s.setOffsetHandle(offset);
  if (const std::string* o = a.getAttributeValue("orientation")) {
    // Both orientation bits are cleared before one is set, and any value other than "horizontal"
    // means vertical.
    const int32_t direction = s.getStyle() & ~(CSlider::kHorizontal | CSlider::kVertical);
    s.setStyle(direction | (*o == "horizontal" ? CSlider::kHorizontal : CSlider::kVertical));
  }
}

void applyControlTag(CControl& c, const UIAttributes& a, const IUIDescription& d, const IController* controller) {
  const std::string* name = a.getAttributeValue("control-tag");
  // An absent or empty control-tag leaves both the tag and the listener as they are.
  if (!name || name->empty()) return;
  // The description's tag, -1 for an unknown name, is passed to the controller as a default that
  // the controller may keep or replace.
  int32_t tag = d.getTagForName(*name);
  if (controller) tag = controller->getTagForName(*name, tag);
  if (IControlListener* listener = d.getControlListener(*name)) c.setListener(listener);
  c.setTag(tag);
}
}  // namespace

void applyViewAttributes(CView& view, const UIAttributes& a, const IUIDescription& d, const IController* controller) {
  applyView(view, a, d);
  if (auto* container = dynamic_cast<CViewContainer*>(&view)) applyContainer(*container, a, d);
  auto* control = dynamic_cast<CControl*>(&view);
  if (!control) return;
  applyControl(*control, a);
  // The casts are independent, so a view that is several of these kinds gets each kind's
  // attributes.
  if (auto* display = dynamic_cast<CParamDisplay*>(control)) applyParamDisplay(*display, a, d);
  if (auto* label = dynamic_cast<CTextLabel*>(control)) {
    if (const std::string* title = a.getAttributeValue("title")) label->setText(*title);
  }
  if (auto* slider = dynamic_cast<CSlider*>(control)) applySlider(*slider, a, d);
  if (auto* sw = dynamic_cast<CVerticalSwitch*>(control)) {
    int32_t positions = 0;
    if (a.getIntegerAttribute("sub-pixmaps", positions)) sw->setNumPositions(positions);
  }
  applyControlTag(*control, a, d, controller);
}

}  // namespace VSTGUI
