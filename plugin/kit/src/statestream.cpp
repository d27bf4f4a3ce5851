// The component state hosts keep in their projects: a little-endian 64-bit version (written as 0,
// not looked at when read), one 64-bit float per parameter of the list in list order, and the
// bypass flag as a 16-bit integer. The stream carries no count: a reader takes as many values
// as its list holds. Its one writer and its one reader live here.
//
// A stream is loaded whole or not at all: one that ends before the end of the bypass field
// changes nothing and is refused. Bytes after the bypass field are not read. A later version
// therefore extends the state only by appending after the bypass field (its new values, and a
// version of its own there if it needs one), and this version still loads the part it knows.
// New values written in list order before the bypass field, as the loop below would write them,
// would move the bypass field: this version would take its flag from a new value's first bytes.
// The version at the start cannot mark such a change, because this reader does not look at it.
#include "kit/vst3plugin.h"

#include "kit/pluginparameter.h"

#include "base/source/fstreamer.h"

#include <cmath>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A value read from a stored state, made safe for the parameter: stored states come from
// anywhere, and the engine trusts the ranges. A non-finite value becomes the default; any
// other is held to the range (which takes in the default).
double restoredValue(const PluginParameter& parameter, double stored) {
  if (!std::isfinite(stored)) return parameter.getDefaultValue();
  if (stored < parameter.getMinValue()) return parameter.getMinValue();
  if (stored > parameter.getMaxValue()) return parameter.getMaxValue();
  // A fractional value of a discrete parameter becomes the whole value the host shows for it,
  // so that the host, the kit parameter and the engine (which would truncate it) agree.
  if (parameter.getMapping().isDiscrete())
    return parameter.actualFromNormalized(parameter.normalizedFromActual(stored));
  return stored;
}

}  // namespace

tresult PLUGIN_API VST3Plugin::getState(IBStream* state) {
  if (!pluginCore || !state) return kResultFalse;
  IBStreamer streamer(state, kLittleEndian);
  if (!streamer.writeInt64(0)) return kResultFalse;
  for (int32_t i = 0; i < pluginCore->parameterCount(); ++i) {
    const PluginParameter* parameter = pluginCore->parameterAt(i);
    if (parameter && !streamer.writeDouble(parameter->getActualValue())) return kResultFalse;
  }
  return streamer.writeBool(bypassFlag.load()) ? kResultTrue : kResultFalse;
}

tresult VST3Plugin::readComponentState(IBStream* state,
                                       const std::function<void(PluginParameter&, double)>& takeValue) {
  // Everything is read before anything is taken: a damaged stream must not leave the user's
  // sound half replaced by another.
  IBStreamer streamer(state, kLittleEndian);
  int64 version = 0;
  if (!streamer.readInt64(version)) return kResultFalse;  // any version reads the same
  const int32_t count = pluginCore->parameterCount();
  std::vector<double> values(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const PluginParameter* parameter = pluginCore->parameterAt(i);
    if (!parameter) continue;
    double stored = 0.0;
    if (!streamer.readDouble(stored)) return kResultFalse;
    values[static_cast<size_t>(i)] = restoredValue(*parameter, stored);
  }
  // A stream without the whole bypass field is refused too: the state has always had it, so a
  // stream without it has lost its end.
  bool bypass = false;
  if (!streamer.readBool(bypass)) return kResultFalse;

  // The audio thread takes the state's values and bypass state together, at the start of one
  // process call: a block plays the old state or the new one, never part of each.
  pluginCore->beginParameterBatch();
  for (int32_t i = 0; i < count; ++i) {
    PluginParameter* parameter = pluginCore->parameterAt(i);
    if (parameter) takeValue(*parameter, values[static_cast<size_t>(i)]);
  }
  bypassFlag.store(bypass);
  pluginCore->endParameterBatch(bypass);
  // The host-side "Bypass" parameter follows; it has no kit parameter, so no engine call.
  EditController::setParamNormalized(kBypassId, bypass ? 1.0 : 0.0);
  return kResultTrue;
}

tresult PLUGIN_API VST3Plugin::setState(IBStream* state) {
  if (!pluginCore || !state) return kResultFalse;
  return readComponentState(state, [this](PluginParameter& parameter, double value) {
    parameter.setActualValue(value);
    // The host-side parameter and the engine follow, so a host that calls only this
    // (allowed for a single component) hears and shows the restored values.
    const auto tag = static_cast<ParamID>(parameter.getControlID());
    EditController::setParamNormalized(tag, parameter.normalizedFromActual(value));
    pluginCore->pushToSynth(parameter.getControlID(), value);
  });
}
