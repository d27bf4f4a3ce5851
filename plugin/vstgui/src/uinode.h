#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vstgui/uiattributes.h"

namespace VSTGUI {

// One element of a description, whichever file form it came from.
struct UINode {
  std::string name;
  UIAttributes attributes;
  std::vector<std::unique_ptr<UINode>> children;

  UINode* addChild(std::string childName) {
    children.push_back(std::make_unique<UINode>());
    children.back()->name = std::move(childName);
    return children.back().get();
  }
};

// Each gives the root node ("vstgui-ui-description"), or none when the text does not parse.
std::unique_ptr<UINode> readXmlDescription(std::string_view text);
std::unique_ptr<UINode> readJsonDescription(std::string_view text);

}  // namespace VSTGUI
