// The controller side of the component state: each stored value reaches the host-side
// parameter, the kit parameter and the engine.
#include "kit/pluginparameter.h"
#include "kit/vst3plugin.h"
#include "tovek/engine.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state) {
  log_ffi_message("setComponentState");
  if (!pluginCore || !state) return kResultFalse;
  // Each value read from the stream goes through setParameterFromState, keyed by the kit
  // parameter's control id.
  return readComponentState(state, [this](const PluginParameter& parameter, double value) {
    setParameterFromState(parameter.getControlID(), value);
  });
}

tresult VST3Plugin::setParameterFromState(int32_t controlID, double actualValue) {
  const auto tag = static_cast<ParamID>(controlID);
  Parameter* hostParameter = getParameterObject(tag);
  if (!hostParameter) return kResultFalse;
  // The stored actual value is converted to the normalized range the host parameter uses before it
  // is set.
  const double normalized = hostParameter->toNormalized(actualValue);
  const tresult result = EditController::setParamNormalized(tag, normalized);
  // Only the host-side set decides the returned result; the engine updates below do not change it.
  if (pluginCore) {
    ParamUpdateRecord record;
    pluginCore->updateParameter(controlID, actualValue, record);
    pluginCore->pushToSynth(controlID, actualValue);
  }
  return result;
}
