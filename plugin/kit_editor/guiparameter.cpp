/*
 * Editor-side parameter with conversions between normalized and actual values, the step count and
 * the display text. Custom toNormalized and toActual functions in the description override the
 * built-in linear or anti-log mapping. Integer and string-list actual values are rounded to whole
 * steps, and string lists show their entry text.
 */
#include "guiparameter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
// The anti-log taper: the value grows tenfold over the travel, so the low end gets most of it.
double antiLog(double normalized) { return (std::pow(10.0, normalized) - 1.0) / 9.0; }
// Undoes antiLog: antiLog(0.5) is about 0.240, and antiLogInverse(0.240) gives 0.5 back. Both map
// 0 to 0 and 1 to 1.
double antiLogInverse(double fraction) { return std::log10(9.0 * fraction + 1.0); }
}  // namespace

GuiParameter::GuiParameter(Description description, bool editorOnly)
    : d_(std::move(description)), editorOnly_(editorOnly), value_(static_cast<float>(d_.defaultValue)) {}

GuiParameter GuiParameter::stringList(int32_t id, std::string name, const std::string& strings,
                                      const std::string& defaultString, bool editorOnly) {
  Description d;
  d.id = id;
  d.name = std::move(name);
  d.units = "Units";
  d.type = kStringList;
  std::stringstream list(strings);
  // Unlike a hand-written split at every comma, getline yields nothing for empty text and no entry
  // after a trailing comma, so "a,b," gives two entries.
  for (std::string entry; std::getline(list, entry, ',');) d.strings.push_back(entry);
  d.min = 0.0;
  // An empty list gets the range 0 to 0.
  d.max = d.strings.empty() ? 0.0 : static_cast<double>(d.strings.size() - 1);
  const auto at = std::find(d.strings.begin(), d.strings.end(), defaultString);
  // The first match wins, and a missing default gives index 0.
  d.defaultValue = at == d.strings.end() ? 0.0 : static_cast<double>(at - d.strings.begin());
  return GuiParameter(std::move(d), editorOnly);
}

double GuiParameter::actualToNormalized(double actual) const {
  if (d_.toNormalized) return d_.toNormalized(actual);
  const double range = d_.max - d_.min;
  // A zero, negative or NaN range and a NaN value all give 0.
  if (!(range > 0.0) || std::isnan(actual)) return 0.0;
  const double fraction = std::clamp((actual - d_.min) / range, 0.0, 1.0);
  return d_.taper == kAntiLog ? antiLogInverse(fraction) : fraction;
}

double GuiParameter::normalizedToActual(double normalized) const {
  if (d_.toActual) return d_.toActual(normalized);
  if (std::isnan(normalized)) normalized = 0.0;
  normalized = std::clamp(normalized, 0.0, 1.0);
  const double fraction = d_.taper == kAntiLog ? antiLog(normalized) : normalized;
  double actual = d_.min + fraction * (d_.max - d_.min);
  // Rounds to a whole step before the final clamp. For example, a range of 0 to 4 at 0.6 gives
  // 2.4, which becomes 2.
  if (d_.type == kInt || d_.type == kStringList) actual = std::round(actual);
  return std::clamp(actual, d_.min, d_.max);
}

int32_t GuiParameter::stepCount() const {
  if (d_.type != kInt && d_.type != kStringList) return 0;
  const double span = d_.max - d_.min;
  if (!(span > 0.0)) return 0;
  // Counts the steps between the ends, so 0 to 4 gives 4 steps over 5 values. Spans past the int32
  // limit saturate.
  return span >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(std::round(span));
}

std::string GuiParameter::textFor(double actual) const {
  if (d_.type == kStringList) {
    // An index outside the list falls through to the numeric text below.
    const double index = std::round(actual);
    if (index >= 0.0 && index < static_cast<double>(d_.strings.size()))
      return d_.strings[static_cast<std::size_t>(index)];
  }
  char buffer[64];
  if (d_.type == kInt) {
    std::snprintf(buffer, sizeof buffer, "%.0f", actual);
  } else {
    // The precision is held to 0 to 12 digits, so a bad description cannot request more.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(d_.precision, 0, 12), actual);
  }
  std::string text = buffer;
  if (!d_.units.empty()) text += " " + d_.units;
  return text;
}
