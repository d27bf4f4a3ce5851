/*
 * Builds the host's parameter objects from kit parameters: string lists, read-only meters,
 * anti-log ranges and plain ranges. Each class turns host normalized values into plain ones and
 * back through the kit's ParameterMapping. This keeps the host's display, its typed-in values and
 * the kit's stored values on the same curve and steps.
 */
#include "kit/hostparameters.h"

#include "pluginterfaces/base/ustring.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Copies ASCII text into a UTF-16 String128, bounded by that buffer's size.
void assign(String128 target, const std::string& text) {
  UString(target, str16BufferSize(String128)).fromAscii(text.c_str());
}

}  // namespace

KitRangeParameter::KitRangeParameter(const std::string& title, ParamID tag, const std::string& units,
                                     const ParameterMapping& valueMapping, double defaultActual, int32 flags,
                                     int32 displayPrecision)
    : mapping(valueMapping) {
  assign(info.title, title);
  assign(info.units, units);
  info.id = tag;
  info.flags = flags;
  info.unitId = kRootUnitId;
  // A continuous mapping gives 0 steps. A discrete one gives its rounded span, so 0 to 4 gives 4
  // steps.
  info.stepCount = mapping.stepCount();
  minPlain = mapping.min;
  maxPlain = mapping.max;
  // Discrete values are whole, so they show no decimals whatever precision the kit parameter asks
  // for.
  precision = mapping.isDiscrete() ? 0 : displayPrecision;
  // The same normalized default is both the host's reset value and the value the parameter starts
  // at.
  info.defaultNormalizedValue = valueNormalized = mapping.toNormalized(defaultActual);
}

ParamValue KitRangeParameter::toPlain(ParamValue normalized) const { return mapping.toActual(normalized); }

ParamValue KitRangeParameter::toNormalized(ParamValue plain) const { return mapping.toNormalized(plain); }

void KitRangeParameter::toString(ParamValue normalized, String128 string) const {
  char text[64];
  const double plain = toPlain(normalized);
  // With precision 2 and a plain value of 0.5 this shows "0.50".
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(precision), plain);
  UString(string, str16BufferSize(String128)).fromAscii(text);
}

bool KitRangeParameter::fromString(const TChar* string, ParamValue& normalized) const {
  char text[128];
  UString(const_cast<TChar*>(string), str16BufferSize(String128)).toAscii(text, sizeof text);
  char* end = nullptr;
  const double plain = std::strtod(text, &end);
  // Text with no leading number, or one that parses to infinity or NaN, is refused. Trailing text
  // such as units is accepted. An out-of-range number is clamped by toNormalized: on a linear 0 to
  // 10 range, "15" gives 1.0.
  if (end == text || !std::isfinite(plain)) return false;
  normalized = toNormalized(plain);
  return true;
}

KitStringListParameter::KitStringListParameter(const PluginParameter& parameter, int32 flags)
    : StringListParameter(STR16(""), static_cast<ParamID>(parameter.getControlID()), nullptr, flags),
      mapping(parameter.getMapping()) {
  assign(info.title, parameter.getControlName());
  assign(info.units, parameter.getControlUnits());
  for (const std::string& entry : parameter.getStringList()) {
    String128 text{};
    assign(text, entry);
    // Entries are appended in list order, so an entry's position is its plain value.
    appendString(text);
  }
  info.defaultNormalizedValue = valueNormalized = mapping.toNormalized(parameter.getDefaultValue());
}

// Conversions go through the kit mapping rather than the list base class, so host and kit agree on
// which entry a normalized value picks.
ParamValue KitStringListParameter::toPlain(ParamValue normalized) const { return mapping.toActual(normalized); }

ParamValue KitStringListParameter::toNormalized(ParamValue plain) const { return mapping.toNormalized(plain); }

// Returns a new host parameter for the kit parameter's value type. Meters are read-only and not
// automatable; all other types can be automated.
Parameter* makeHostParameter(const PluginParameter& parameter) {
  const auto tag = static_cast<ParamID>(parameter.getControlID());
  const auto precision = static_cast<int32>(parameter.getDisplayPrecision());
  switch (parameter.getValueType()) {
    case ValueType::StringList:
      return new KitStringListParameter(parameter, ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
    case ValueType::Meter:
      return new PeakParameter(parameter.getControlName(), tag, parameter.getControlUnits(), parameter.getMapping(),
                               parameter.getDefaultValue(), ParameterInfo::kIsReadOnly, precision);
    case ValueType::Real:
    case ValueType::Integer:
    default:
      // A discrete mapping rounds linearly and never applies the taper, so only continuous ranges
      // get the anti-log class.
      if (parameter.getTaper() == Taper::AntiLog && !parameter.getMapping().isDiscrete()) {
        return new AntiLogParameter(parameter.getControlName(), tag, parameter.getControlUnits(),
                                    parameter.getMapping(), parameter.getDefaultValue(), ParameterInfo::kCanAutomate,
                                    precision);
      }
      return new KitRangeParameter(parameter.getControlName(), tag, parameter.getControlUnits(), parameter.getMapping(),
                                   parameter.getDefaultValue(), ParameterInfo::kCanAutomate, precision);
  }
}
