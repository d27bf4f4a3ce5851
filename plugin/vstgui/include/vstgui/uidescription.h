#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vstgui/iuidescription.h"
#include "vstgui/uiattributes.h"

namespace VSTGUI {

class CView;
struct UINode;

// A UI description file (XML or JSON): bitmaps, fonts, colours, control tags, custom
// attributes and view templates, from which it builds views by class name.
class UIDescription : public IUIDescription {
 public:
  explicit UIDescription(std::string filePath);
  ~UIDescription() override;

  // Reads the file; false when it is missing, unreadable or not a valid description.
  bool parse();
  // The same for a description held in memory.
  bool parseText(std::string_view text);
  // Why the last parse failed, such as a description nested too deeply; empty after success.
  const std::string& getParseError() const { return error_; }
  const std::string& getFilePath() const { return path_; }

  // Builds the named template with the controller (which may be none); the caller owns the
  // new view. None when there is no such template or it makes no view.
  CView* createView(const std::string& templateName, IController* controller);
  const UIAttributes* getViewAttributes(const std::string& templateName) const;
  // With create, an empty set is added when the description has none of that name.
  UIAttributes* getCustomAttributes(const std::string& name, bool create);
  std::vector<std::string> getTemplateNames() const;
  const std::map<std::string, int32_t>& getControlTags() const { return tags_; }

  SharedBitmap getBitmap(const std::string& name) const override;
  SharedFont getFont(const std::string& name) const override;
  bool getColor(const std::string& name, CColor& color) const override;
  int32_t getTagForName(const std::string& name) const override;
  IControlListener* getControlListener(const std::string& name) const override;
  IController* getController() const override { return controllers_.empty() ? nullptr : controllers_.back(); }
  const UIAttributes* getCustomAttributes(const std::string& name) const override;

 private:
  void clear();
  bool load(std::unique_ptr<UINode> root);
  // depth: the node's own in the description, a template's being 2.
  CView* build(const UINode& node, IController* controller, std::size_t depth);

  std::string path_;
  std::unique_ptr<UINode> root_;
  std::map<std::string, SharedBitmap> bitmaps_;
  std::map<std::string, SharedFont> fonts_;
  std::map<std::string, CColor> colors_;
  std::map<std::string, int32_t> tags_;
  std::map<std::string, UIAttributes> custom_;
  std::vector<const UINode*> templates_;
  std::vector<IController*> controllers_;  // the controller in scope is the last
  std::string error_;
};

}  // namespace VSTGUI
