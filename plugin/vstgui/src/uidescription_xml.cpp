// The XML form of a description, read through expat.
#include <expat.h>

#include <climits>
#include <vector>

#include "uinode.h"

namespace VSTGUI {

namespace {
struct XmlState {
  std::unique_ptr<UINode> root;
  std::vector<UINode*> open;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* state = static_cast<XmlState*>(data);
  UINode* node;
  if (state->open.empty()) {
    state->root = std::make_unique<UINode>();
    state->root->name = name;
    node = state->root.get();
  } else {
    node = state->open.back()->addChild(name);
  }
  for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) node->attributes.setAttribute(attributes[i], attributes[i + 1]);
  state->open.push_back(node);
}

void XMLCALL endElement(void* data, const XML_Char*) {
  auto* state = static_cast<XmlState*>(data);
  if (!state->open.empty()) state->open.pop_back();
}
}  // namespace

std::unique_ptr<UINode> readXmlDescription(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) return nullptr;
  XmlState state;
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, startElement, endElement);
  const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  if (!ok || !state.root) return nullptr;
  return std::move(state.root);
}

}  // namespace VSTGUI
