// The controller side of the component state: each stored value reaches the host-side
// parameter, the kit parameter and the engine.
#include "kit/statevalues.h"
#include "kit/vst3plugin.h"

#include "plugincore.h"

#include "base/source/fstreamer.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state) {
  log_ffi_message("setComponentState");
  if (!pluginCore || !state) return kResultFalse;
  IBStreamer streamer(state, kLittleEndian);
  int64 version = 0;
  if (!streamer.readInt64(version)) return kResultFalse;  // any version reads the same
  for (int32_t p = 0; p < pluginCore->parameterCount(); ++p) {
    const PluginParameter* parameter = pluginCore->parameterAt(p);
    if (!parameter) continue;
    double stored = 0.0;
    if (!streamer.readDouble(stored)) return kResultFalse;
    setParameterFromState(parameter->getControlID(), restoredValue(*parameter, stored));
  }
  bool bypass = false;
  const bool read = streamer.readBool(bypass);
  bypassFlag.store(read && bypass);
  EditController::setParamNormalized(kBypassId, bypassFlag.load() ? 1.0 : 0.0);
  return read ? kResultTrue : kResultFalse;
}

tresult VST3Plugin::setParameterFromState(int32_t controlID, double actualValue) {
  const auto tag = static_cast<ParamID>(controlID);
  Parameter* hostParameter = getParameterObject(tag);
  if (!hostParameter) return kResultFalse;
  const double normalized = hostParameter->toNormalized(actualValue);
  const tresult result = EditController::setParamNormalized(tag, normalized);
  if (pluginCore) {
    ParamUpdateRecord record;
    pluginCore->updateParameter(controlID, actualValue, record);
    pluginCore->pushToSynth(controlID, actualValue);
  }
  return result;
}
