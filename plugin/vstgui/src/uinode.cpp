/*
 * Holds the node tree's teardown without recursion and the depth error text shared by both
 * readers.
 */
#include "uinode.h"

namespace VSTGUI {

UINode::~UINode() {
  std::vector<std::unique_ptr<UINode>> pending = std::move(children);
  while (!pending.empty()) {
    std::unique_ptr<UINode> node = std::move(pending.back());
    pending.pop_back();
    // Each popped node loses its children before it is destroyed, so no destructor recurses.
    for (auto& child : node->children) pending.push_back(std::move(child));
    node->children.clear();
  }
}

std::string tooDeepError() { return "nested deeper than " + std::to_string(kMaxNodeDepth) + " levels"; }

}  // namespace VSTGUI
