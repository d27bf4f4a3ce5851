/*
 * Loads a UI description, XML or JSON as chosen by its first non-blank character, into a UINode
 * tree. It then indexes the named bitmaps, fonts, colours, control tags and custom attribute sets
 * into maps. Template nodes are kept as raw pointers into the tree that root_ owns, so they stay
 * valid until clear or the next parse drops it. createView later walks a template, asking the
 * controller (or a sub-controller the node names) for each view, and falls back to the toolkit
 * class in the node's class attribute.
 */
#include "vstgui/uidescription.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "uinode.h"
#include "uiviewfactory.h"
#include "vstgui/cviewcontainer.h"
#include "vstgui/icontroller.h"

namespace VSTGUI {

namespace {
bool hexColor(const std::string& text, CColor& color) {
  // Accepts "#rrggbb" with alpha 255, or "#rrggbbaa". For "#ff000080" the digit pairs at 1, 3, 5
  // and 7 fill bytes 255, 0, 0 and 128.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
    int v = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char c = text[k];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      v = v * 16 + digit;
    }
    bytes[b] = static_cast<uint8_t>(v);
  }
  color = CColor(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

bool builtInColor(const std::string& name, CColor& color) {
  // Names starting with "~ " denote the toolkit's own colours and are found without any colors
  // entry.
  if (name == "~ BlackCColor")
    color = kBlackCColor;
  else if (name == "~ WhiteCColor")
    color = kWhiteCColor;
  else if (name == "~ GreyCColor")
    color = kGreyCColor;
  else if (name == "~ TransparentCColor")
    color = kTransparentCColor;
  else
    return false;
  return true;
}

std::string nameOf(const UINode& node) {
  const std::string* name = node.attributes.getAttributeValue("name");
  return name ? *name : std::string();
}
}  // namespace

UIDescription::UIDescription(std::string filePath) : path_(std::move(filePath)) {}

UIDescription::~UIDescription() = default;

void UIDescription::clear() {
  root_.reset();
  bitmaps_.clear();
  fonts_.clear();
  colors_.clear();
  tags_.clear();
  custom_.clear();
  templates_.clear();
  error_.clear();
}

bool UIDescription::parse() {
  // The path is UTF-8; a narrow path would be read in the ANSI code page on Windows.
  std::ifstream file(std::filesystem::path(std::u8string(path_.begin(), path_.end())), std::ios::binary);
  if (!file) {
    clear();
    error_ = "cannot open the file";
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  // bad means the read itself failed. An empty file only reaches parseText, which reports it as
  // empty.
  if (file.bad()) {
    clear();
    error_ = "cannot read the file";
    return false;
  }
  return parseText(content.str());
}

bool UIDescription::parseText(std::string_view text) {
  clear();
  // Skips blanks and the UTF-8 byte-order mark bytes to find the first real character. '{' selects
  // the JSON reader; anything else selects the XML one.
  const auto first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first == std::string_view::npos) {
    error_ = "empty";
    return false;
  }
  std::unique_ptr<UINode> root =
      text[first] == '{' ? readJsonDescription(text, error_) : readXmlDescription(text, error_);
  if (!root) return false;
  return load(std::move(root));
}

bool UIDescription::load(std::unique_ptr<UINode> root) {
  if (root->name != "vstgui-ui-description") {
    error_ = "not a UI description";
    return false;
  }
  for (const auto& section : root->children) {
    if (section->name == "template") {
      templates_.push_back(section.get());
      continue;
    }
    for (const auto& entry : section->children) {
      const UIAttributes& a = entry->attributes;
      const std::string name = nameOf(*entry);
      // Entries without a name are dropped. A later entry with the same name replaces the earlier
      // one.
      if (name.empty()) continue;
      if (section->name == "bitmaps" && entry->name == "bitmap") {
        const std::string* path = a.getAttributeValue("path");
        CPoint size;
        a.getPointAttribute("size", size);
        // A bitmap without a path uses its own name as the path. A missing or unparsable size
        // leaves a default CPoint.
        bitmaps_[name] = std::make_shared<CBitmap>(path ? *path : name, size);
      } else if (section->name == "fonts" && entry->name == "font") {
        const std::string* family = a.getAttributeValue("font-name");
        double size = 12.0;
        a.getDoubleAttribute("size", size);
        bool bold = false;
        bool italic = false;
        a.getBooleanAttribute("bold", bold);
        a.getBooleanAttribute("italic", italic);
        // With no attributes, a font is Arial at 12 points with a plain face.
        const int32_t style = (bold ? CFontDesc::kBoldFace : 0) | (italic ? CFontDesc::kItalicFace : 0);
        fonts_[name] = std::make_shared<const CFontDesc>(family ? *family : "Arial", size, style);
      } else if (section->name == "colors" && entry->name == "color") {
        const std::string* rgba = a.getAttributeValue("rgba");
        CColor color;
        // Only valid hex text is stored, so a colour entry cannot refer to another colour by name.
        if (rgba && hexColor(*rgba, color)) colors_[name] = color;
      } else if (section->name == "control-tags" && entry->name == "control-tag") {
        int32_t tag = -1;
        if (a.getIntegerAttribute("tag", tag)) tags_[name] = tag;
      } else if (section->name == "custom" && entry->name == "attributes") {
        // The copy drops the entry's own name so that only its values remain.
        UIAttributes values = a;
        values.removeAttribute("name");
        custom_[name] = values;
      }
    }
  }
  // The template pointers gathered above point into this tree, and the move keeps it alive.
  root_ = std::move(root);
  return true;
}

const UIAttributes* UIDescription::getViewAttributes(const std::string& templateName) const {
  for (const UINode* t : templates_) {
    // When template names repeat, the first match wins, here and in createView.
    if (nameOf(*t) == templateName) return &t->attributes;
  }
  return nullptr;
}

std::vector<std::string> UIDescription::getTemplateNames() const {
  std::vector<std::string> names;
  for (const UINode* t : templates_) names.push_back(nameOf(*t));
  return names;
}

UIAttributes* UIDescription::getCustomAttributes(const std::string& name, bool create) {
  auto it = custom_.find(name);
  if (it != custom_.end()) return &it->second;
  // With create set, operator[] inserts an empty set under the name.
  return create ? &custom_[name] : nullptr;
}

const UIAttributes* UIDescription::getCustomAttributes(const std::string& name) const {
  auto it = custom_.find(name);
  return it == custom_.end() ? nullptr : &it->second;
}

SharedBitmap UIDescription::getBitmap(const std::string& name) const {
  auto it = bitmaps_.find(name);
  return it == bitmaps_.end() ? nullptr : it->second;
}

SharedFont UIDescription::getFont(const std::string& name) const {
  auto it = fonts_.find(name);
  if (it != fonts_.end()) return it->second;
  // An unknown name in the toolkit's "~ " form still yields the normal font rather than none.
  if (name.starts_with("~ ")) return normalFont();
  return nullptr;
}

bool UIDescription::getColor(const std::string& name, CColor& color) const {
  auto it = colors_.find(name);
  if (it != colors_.end()) {
    color = it->second;
    return true;
  }
  // Lookup order is the description's own colours, then toolkit names, then literal hex text such
  // as "#00ff00".
  return builtInColor(name, color) || hexColor(name, color);
}

int32_t UIDescription::getTagForName(const std::string& name) const {
  auto it = tags_.find(name);
  return it == tags_.end() ? -1 : it->second;
}

IControlListener* UIDescription::getControlListener(const std::string& name) const {
  IController* controller = getController();
  return controller ? controller->getControlListener(name) : nullptr;
}

CView* UIDescription::createView(const std::string& templateName, IController* controller) {
  for (const UINode* t : templates_) {
    // A template sits at depth 2, below the root at 1, so build counts depth the same way the
    // readers do.
    if (nameOf(*t) == templateName) return build(*t, controller, 2);
  }
  return nullptr;
}

CView* UIDescription::build(const UINode& node, IController* controller, std::size_t depth) {
  const bool isTemplate = depth == 2;
  const UIAttributes& a = node.attributes;
  std::unique_ptr<IController> sub;
  IController* scope = controller;
  // A sub-controller is made only when there is a parent controller. Once made, it is the scope
  // for this node and every node below it.
  if (const std::string* subName = a.getAttributeValue("sub-controller"); subName && controller) {
    sub.reset(controller->createSubController(*subName, this));
    if (sub) scope = sub.get();
  }
  // Pushed for the whole build of this node and its children, and popped before returning, so the
  // stack follows the current path.
  controllers_.push_back(scope);

  CView* view = scope ? scope->createView(a, this) : nullptr;
  if (!view) {
    const std::string* className = a.getAttributeValue("class");
    // A template without a class becomes a plain container. A nested view without one gets the
    // empty name, so no view is made and its whole subtree is dropped.
    view = createViewOfClass(className ? *className : isTemplate ? "CViewContainer" : "");
  }
  if (view) {
    applyViewAttributes(*view, a, *this, scope);
    if (auto* container = dynamic_cast<CViewContainer*>(view)) {
      // The readers hold the depth already; the build keeps its own recursion bounded too.
      for (const auto& child : node.children) {
        // Only "view" children are built, and none past kMaxNodeDepth.
        if (child->name != "view" || depth >= kMaxNodeDepth) continue;
        if (CView* childView = build(*child, scope, depth + 1)) container->addView(childView);
      }
    }
    if (scope) {
      // The controller may hand back a replacement view; otherwise the original is kept.
      if (CView* verified = scope->verifyView(view, a, this)) view = verified;
    }
    // The view takes ownership of the sub-controller. If no view was made, sub destroys it on
    // return.
    if (sub) view->adoptController(std::move(sub));
  }
  controllers_.pop_back();
  return view;
}

}  // namespace VSTGUI
