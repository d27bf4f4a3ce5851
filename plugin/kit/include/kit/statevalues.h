#pragma once

#include "kit/pluginparameter.h"

#include <cmath>

// A value read from a stored state, made safe for the parameter: stored states come from
// anywhere, and the engine trusts the ranges. A non-finite value becomes the default; any
// other is held to the range widened to include the default (which may lie outside it).
inline double restoredValue(const PluginParameter& parameter, double stored) {
  if (!std::isfinite(stored)) return parameter.getDefaultValue();
  if (stored < parameter.lowestValue()) return parameter.lowestValue();
  if (stored > parameter.highestValue()) return parameter.highestValue();
  // A fractional value of a discrete parameter becomes the whole value the host shows for it,
  // so that the host, the kit parameter and the engine (which would truncate it) agree.
  if (parameter.getMapping().isDiscrete() && stored >= parameter.getMinValue() && stored <= parameter.getMaxValue())
    return parameter.actualFromNormalized(parameter.normalizedFromActual(stored));
  return stored;
}
