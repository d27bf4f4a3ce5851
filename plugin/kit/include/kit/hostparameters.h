// Host-side parameters. They convert between normalized and actual values through the same
// ParameterMapping as the kit's parameters, so host and plug-in always agree.
#pragma once

#include "kit/parametertypes.h"
#include "kit/pluginparameter.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <string>

// A range parameter, continuous or discrete, linear or tapered.
class KitRangeParameter : public Steinberg::Vst::RangeParameter {
 public:
  KitRangeParameter(const std::string& title, Steinberg::Vst::ParamID tag, const std::string& units,
                    const ParameterMapping& mapping, double defaultActual, Steinberg::int32 flags,
                    Steinberg::int32 precision);

  const ParameterMapping& getMapping() const { return mapping; }

  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const SMTG_OVERRIDE;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plain) const SMTG_OVERRIDE;
  void toString(Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 string) const SMTG_OVERRIDE;
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& normalized) const SMTG_OVERRIDE;

  OBJ_METHODS(KitRangeParameter, RangeParameter)

 protected:
  ParameterMapping mapping;
};

// A continuous parameter with the anti-logarithmic taper.
class AntiLogParameter : public KitRangeParameter {
 public:
  using KitRangeParameter::KitRangeParameter;
  OBJ_METHODS(AntiLogParameter, KitRangeParameter)
};

// A meter: the plug-in's output, read-only for the host.
class PeakParameter : public KitRangeParameter {
 public:
  using KitRangeParameter::KitRangeParameter;
  OBJ_METHODS(PeakParameter, KitRangeParameter)
};

// A list of named choices.
class KitStringListParameter : public Steinberg::Vst::StringListParameter {
 public:
  KitStringListParameter(const PluginParameter& parameter, Steinberg::int32 flags);

  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const SMTG_OVERRIDE;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plain) const SMTG_OVERRIDE;

  OBJ_METHODS(KitStringListParameter, StringListParameter)

 private:
  ParameterMapping mapping;
};

// The host parameter for one kit parameter, of the class its value type and taper call for.
Steinberg::Vst::Parameter* makeHostParameter(const PluginParameter& parameter);
