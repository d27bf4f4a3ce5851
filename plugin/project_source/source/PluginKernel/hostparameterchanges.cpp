// Host automation of one block: the kit parameters and the engine take each changed
// parameter's last value before any frame is rendered.
#include "kit/vst3plugin.h"

#include "plugincore.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

bool VST3Plugin::applyHostParameterChanges(ProcessData& data) {
  midiEventQueue.clearControllerRecords();
  IParameterChanges* changes = data.inputParameterChanges;
  if (!changes) return false;
  const int32 count = changes->getParameterCount();
  if (count <= 0) return false;

  bool changeRead = false;
  for (int32 i = 0; i < count; ++i) {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (!queue) continue;
    const int32 points = queue->getPointCount();
    // An empty queue carries nothing; the queues after it still count.
    if (points <= 0) continue;
    const ParamID id = queue->getParameterId();
    int32 sampleOffset = 0;
    ParamValue value = 0.0;
    if (queue->getPoint(points - 1, sampleOffset, value) != kResultTrue) continue;
    if (std::isnan(value)) continue;
    value = value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
    changeRead = true;

    // Sample-accurate automation is off: the last value holds for the whole block.
    const auto controlID = static_cast<int32_t>(id);
    if (PluginParameter* parameter = pluginCore->parameterById(controlID)) {
      parameter->setNormalizedValue(value, true);
      const double actual = parameter->actualFromNormalized(value, true);
      pluginCore->pushToSynth(controlID, actual);
    } else if (id == kBypassId) {
      blockBypass = value > 0.5;
      bypassFlag.store(blockBypass);
    } else if (id >= kMidiControllerBaseId && id <= kMidiPitchBendId) {
      queueMidiControllerRecord(id, value);
    }
  }
  return changeRead;
}
