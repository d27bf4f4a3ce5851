/*
 * Parses attribute text into integers, doubles, booleans and points, and looks attributes up by
 * name for the typed getters. Each parser trims blanks and rejects any trailing text. Every getter
 * leaves value untouched when the attribute is missing or does not parse.
 */
#include "vstgui/uiattributes.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace VSTGUI {

namespace {
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

bool parseInteger(const std::string& text, int32_t& value) {
  const std::string t = trimmed(text);
  if (t.empty()) return false;
  // Only a leading "0x" or "0X" selects base 16, so "0x1F" gives 31. "-0x1F" is read in base 10,
  // stops at the x and fails.
  const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
  // strtoll sets errno only on overflow, so it is cleared first to tell a fresh range error from a
  // stale one.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(t.c_str(), &end, hex ? 16 : 10);
  if (errno != 0 || end != t.c_str() + t.size()) return false;
  // long long holds more than int32_t, so "3000000000" parses but is refused here.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool parseDouble(const std::string& text, double& value) {
  const std::string t = trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return false;
  value = v;
  return true;
}

bool parsePoint(const std::string& text, CPoint& value) {
  // Splits at the first comma, and parseDouble trims each half. So "10, 20" gives (10, 20), while
  // "1,2,3" fails on "2,3".
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  double x = 0.0;
  double y = 0.0;
  if (!parseDouble(text.substr(0, comma), x) || !parseDouble(text.substr(comma + 1), y)) return false;
  value = {x, y};
  return true;
}

const std::string* UIAttributes::getAttributeValue(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

bool UIAttributes::getIntegerAttribute(const std::string& name, int32_t& value) const {
  const std::string* text = getAttributeValue(name);
  return text && parseInteger(*text, value);
}

bool UIAttributes::getDoubleAttribute(const std::string& name, double& value) const {
  const std::string* text = getAttributeValue(name);
  return text && parseDouble(*text, value);
}

bool UIAttributes::getBooleanAttribute(const std::string& name, bool& value) const {
  const std::string* text = getAttributeValue(name);
  if (!text) return false;
  const std::string t = trimmed(*text);
  // The match is case-sensitive, so "True" or "yes" fail and leave value unchanged.
  if (t == "true" || t == "1") {
    value = true;
  } else if (t == "false" || t == "0") {
    value = false;
  } else {
    return false;
  }
  return true;
}

bool UIAttributes::getPointAttribute(const std::string& name, CPoint& value) const {
  const std::string* text = getAttributeValue(name);
  return text && parsePoint(*text, value);
}

}  // namespace VSTGUI
