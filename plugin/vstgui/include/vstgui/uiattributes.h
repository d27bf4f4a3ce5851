#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "vstgui/geometry.h"

namespace VSTGUI {

// The attributes of one description node: names and their texts.
class UIAttributes {
 public:
  bool hasAttribute(const std::string& name) const { return values_.contains(name); }
  // None when the attribute is missing.
  const std::string* getAttributeValue(const std::string& name) const;
  void setAttribute(const std::string& name, const std::string& value) { values_[name] = value; }
  void removeAttribute(const std::string& name) { values_.erase(name); }

  // Each returns false, leaving the out value alone, when the attribute is missing or malformed.
  bool getIntegerAttribute(const std::string& name, int32_t& value) const;
  bool getDoubleAttribute(const std::string& name, double& value) const;
  bool getBooleanAttribute(const std::string& name, bool& value) const;
  // "x, y": two numbers separated by a comma.
  bool getPointAttribute(const std::string& name, CPoint& value) const;

  std::size_t size() const { return values_.size(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

 private:
  std::map<std::string, std::string> values_;
};

// Parsing helpers shared by the description reader and its users.
bool parseInteger(const std::string& text, int32_t& value);
bool parseDouble(const std::string& text, double& value);
bool parsePoint(const std::string& text, CPoint& value);

}  // namespace VSTGUI
