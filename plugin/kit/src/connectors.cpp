#include "kit/connectors.h"

#include "kit/pluginbase.h"
#include "kit/vst3plugin.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

void GUIPluginConnector::resetParameterToDefault(int32_t controlID) {
  if (!core || !editController) return;
  const PluginParameter* parameter = core->parameterById(controlID);
  if (!parameter) return;
  const auto tag = static_cast<ParamID>(controlID);
  // A reset is the user's edit like any other: the host records it (automation, undo, its own
  // copy of the value), within the gesture of a drag still open on the parameter. The core
  // takes it from the edit, as the processor takes it from the host: the range holds the
  // default, so both play the default itself.
  parameterEdited(controlID, editController->plainParamToNormalized(tag, parameter->getDefaultValue()));
}

void GUIPluginConnector::parameterEdited(int32_t controlID, double normalizedValue) {
  if (!editController || std::isnan(normalizedValue)) return;
  const auto tag = static_cast<ParamID>(controlID);
  // An output the host may not set (the hovered parameter) is never an edit of the user's.
  const Parameter* hostParameter = editController->getParameterObject(tag);
  if (hostParameter && (hostParameter->getInfo().flags & ParameterInfo::kIsReadOnly)) {
    editController->setParamNormalized(tag, normalizedValue);
    return;
  }
  const bool inGesture = openGestures.contains(controlID);
  if (!inGesture) editController->beginEdit(tag);
  editController->setParamNormalized(tag, normalizedValue);
  editController->performEdit(tag, editController->getParamNormalized(tag));
  if (!inGesture) editController->endEdit(tag);
}

void GUIPluginConnector::beginParameterChangeGesture(int32_t controlID) {
  if (!editController) return;
  if (openGestures[controlID]++ == 0) editController->beginEdit(static_cast<ParamID>(controlID));
}

void GUIPluginConnector::endParameterChangeGesture(int32_t controlID) {
  const auto open = openGestures.find(controlID);
  if (!editController || open == openGestures.end()) return;
  if (--open->second > 0) return;
  openGestures.erase(open);
  editController->endEdit(static_cast<ParamID>(controlID));
}

double GUIPluginConnector::getNormalizedPluginParameter(int32_t controlID) {
  return editController ? editController->getParamNormalized(static_cast<ParamID>(controlID)) : 0.0;
}

bool GUIPluginConnector::sendMessageToPlugin(MessageRecord& message) {
  return core ? core->handleMessage(message) : false;
}

void PluginHostConnector::sendHostMessage(HostMessage message) {
  if (!editController) return;
  IComponentHandler* handler = editController->getComponentHandler();
  if (!handler) return;
  switch (message) {
    case HostMessage::ParameterValuesChanged: handler->restartComponent(kParamValuesChanged); break;
    case HostMessage::SetDirty: editController->setDirty(true); break;
  }
}
