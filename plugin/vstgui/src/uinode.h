#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vstgui/uiattributes.h"

namespace VSTGUI {

// The deepest node a description may hold, the root being at depth 1. Real layouts nest a
// handful of levels (our own five); every walk over the tree (reading, building, drawing,
// mouse hits) recurses once per level, so a bound far above any layout keeps a hostile file
// from exhausting the stack.
inline constexpr std::size_t kMaxNodeDepth = 128;

// One element of a description, whichever file form it came from.
struct UINode {
  std::string name;
  UIAttributes attributes;
  std::vector<std::unique_ptr<UINode>> children;

  UINode() = default;
  UINode(const UINode&) = delete;
  UINode& operator=(const UINode&) = delete;
  // Releases the subtree without recursing, however deep it is.
  ~UINode();

  UINode* addChild(std::string childName) {
    children.push_back(std::make_unique<UINode>());
    children.back()->name = std::move(childName);
    return children.back().get();
  }
};

// Each gives the root node ("vstgui-ui-description"), or none with the reason in error when
// the text does not parse or nests deeper than kMaxNodeDepth.
std::unique_ptr<UINode> readXmlDescription(std::string_view text, std::string& error);
std::unique_ptr<UINode> readJsonDescription(std::string_view text, std::string& error);

// The reason given for a description that nests too deeply.
std::string tooDeepError();

}  // namespace VSTGUI
