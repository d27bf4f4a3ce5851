// The JSON form of a description, read through RapidJSON:
//   { "vstgui-ui-description": { "version": "1",
//       "bitmaps": { name: { attribute: value } }, "fonts": { name: { ... } },
//       "colors": { name: "#rrggbbaa" }, "control-tags": { name: "tag" },
//       "custom": { name: { attribute: value } },
//       "templates": { name: { "attributes": { ... }, "children": [ view, ... ] } } } }
// A view is { "attributes": { ... }, "children": [ ... ] }; "children" may also be an object whose
// member names are free (class names, say) and whose values are views.
#include <rapidjson/document.h>

#include <string>

#include "uinode.h"

namespace VSTGUI {

namespace {
using Value = rapidjson::Value;

bool scalarText(const Value& v, std::string& text) {
  if (v.IsString()) {
    text.assign(v.GetString(), v.GetStringLength());
  } else if (v.IsBool()) {
    text = v.GetBool() ? "true" : "false";
  } else if (v.IsInt64()) {
    text = std::to_string(v.GetInt64());
  } else if (v.IsNumber()) {
    text = std::to_string(v.GetDouble());
  } else {
    return false;
  }
  return true;
}

bool readAttributes(const Value& object, UIAttributes& attributes) {
  if (!object.IsObject()) return false;
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    std::string text;
    if (!scalarText(it->value, text)) return false;
    attributes.setAttribute(it->name.GetString(), text);
  }
  return true;
}

// depth: the node's own, the root being at 1.
bool readView(const Value& view, UINode& node, std::size_t depth, bool& tooDeep) {
  if (depth > kMaxNodeDepth) {
    tooDeep = true;
    return false;
  }
  if (!view.IsObject()) return false;
  if (auto a = view.FindMember("attributes"); a != view.MemberEnd() && !readAttributes(a->value, node.attributes))
    return false;
  auto c = view.FindMember("children");
  if (c == view.MemberEnd()) return true;
  if (c->value.IsArray()) {
    for (const auto& child : c->value.GetArray()) {
      if (!readView(child, *node.addChild("view"), depth + 1, tooDeep)) return false;
    }
    return true;
  }
  if (c->value.IsObject()) {
    for (auto it = c->value.MemberBegin(); it != c->value.MemberEnd(); ++it) {
      if (!readView(it->value, *node.addChild("view"), depth + 1, tooDeep)) return false;
    }
    return true;
  }
  return false;
}

// A section of named entries; each entry is a set of attributes or, where `scalarKey` is given,
// may be a single value stored under that key.
bool readNamedSection(const Value& section, UINode& parent, const char* sectionName, const char* entryName,
                      const char* scalarKey) {
  if (!section.IsObject()) return false;
  UINode* group = parent.addChild(sectionName);
  for (auto it = section.MemberBegin(); it != section.MemberEnd(); ++it) {
    UINode* entry = group->addChild(entryName);
    std::string text;
    if (scalarKey && scalarText(it->value, text)) {
      entry->attributes.setAttribute(scalarKey, text);
    } else if (!readAttributes(it->value, entry->attributes)) {
      return false;
    }
    entry->attributes.setAttribute("name", it->name.GetString());
  }
  return true;
}
}  // namespace

std::unique_ptr<UINode> readJsonDescription(std::string_view text, std::string& error) {
  // Iterative: the parser's own stack lives on the heap, so deep nesting cannot exhaust the
  // thread's; the pool allocator frees the document without walking it.
  rapidjson::Document document;
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (document.HasParseError()) {
    error = "not valid JSON";
    return nullptr;
  }
  const Value& parsed = document;  // read only from here on
  const Value* top = nullptr;
  if (parsed.IsObject()) {
    if (auto it = parsed.FindMember("vstgui-ui-description"); it != parsed.MemberEnd()) top = &it->value;
  }
  if (!top || !top->IsObject()) {
    error = "not a UI description";
    return nullptr;
  }

  auto root = std::make_unique<UINode>();
  root->name = "vstgui-ui-description";
  bool tooDeep = false;
  for (auto it = top->MemberBegin(); it != top->MemberEnd(); ++it) {
    const std::string key = it->name.GetString();
    const Value& v = it->value;
    bool ok = true;
    if (key == "version") {
      std::string version;
      ok = scalarText(v, version);
      root->attributes.setAttribute("version", version);
    } else if (key == "bitmaps") {
      ok = readNamedSection(v, *root, "bitmaps", "bitmap", "path");
    } else if (key == "fonts") {
      ok = readNamedSection(v, *root, "fonts", "font", nullptr);
    } else if (key == "colors") {
      ok = readNamedSection(v, *root, "colors", "color", "rgba");
    } else if (key == "control-tags") {
      ok = readNamedSection(v, *root, "control-tags", "control-tag", "tag");
    } else if (key == "custom") {
      ok = readNamedSection(v, *root, "custom", "attributes", nullptr);
    } else if (key == "templates") {
      ok = v.IsObject();
      for (auto t = v.MemberBegin(); ok && t != v.MemberEnd(); ++t) {
        UINode* node = root->addChild("template");
        ok = readView(t->value, *node, 2, tooDeep);
        node->attributes.setAttribute("name", t->name.GetString());
      }
    }
    if (!ok) {
      error = tooDeep ? tooDeepError() : "not a UI description";
      return nullptr;
    }
  }
  return root;
}

}  // namespace VSTGUI
