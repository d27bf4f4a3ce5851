// The XML form of a description, read through expat.
#include <expat.h>

#include <climits>
#include <vector>

#include "uinode.h"

namespace VSTGUI {

namespace {
// Shared with the expat callbacks through the user-data pointer. open is the stack of elements not
// yet closed, so its top is the parent of the next element.
struct XmlState {
  XML_Parser parser = nullptr;
  std::unique_ptr<UINode> root;
  std::vector<UINode*> open;
  bool tooDeep = false;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* state = static_cast<XmlState*>(data);
  if (state->tooDeep) return;  // expat may still report what it had in hand when stopped
  // open.size() is the new element's depth minus one, so an element at level 129 stops the parse
  // and nothing deeper is built.
  if (state->open.size() >= kMaxNodeDepth) {
    state->tooDeep = true;
    XML_StopParser(state->parser, XML_FALSE);
    return;
  }
  UINode* node;
  if (state->open.empty()) {
    state->root = std::make_unique<UINode>();
    state->root->name = name;
    node = state->root.get();
  } else {
    node = state->open.back()->addChild(name);
  }
  // expat passes the attributes as name and value pairs, ended by a null entry.
  for (int i = 0; attributes[i] && attributes[i + 1]; i += 2)
    node->attributes.setAttribute(attributes[i], attributes[i + 1]);
  state->open.push_back(node);
}

void XMLCALL endElement(void* data, const XML_Char*) {
  auto* state = static_cast<XmlState*>(data);
  if (!state->tooDeep && !state->open.empty()) state->open.pop_back();
}
}  // namespace

std::unique_ptr<UINode> readXmlDescription(std::string_view text, std::string& error) {
  // XML_Parse takes the length as an int, so longer text cannot be passed.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "too large";
    return nullptr;
  }
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) {
    error = "no XML parser";
    return nullptr;
  }
  XmlState state;
  state.parser = parser;
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, startElement, endElement);
  // The whole text is handed over as one final chunk.
  const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  // This is checked before ok, since stopping the parser also makes XML_Parse report failure.
  if (state.tooDeep) {
    error = tooDeepError();
    return nullptr;
  }
  if (!ok || !state.root) {
    error = "not well-formed XML";
    return nullptr;
  }
  return std::move(state.root);
}

}  // namespace VSTGUI
