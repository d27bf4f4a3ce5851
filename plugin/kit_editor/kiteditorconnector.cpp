/*
 * Adapts the editor's actual-value operations to the kit. Edits go to the GUI connector as
 * normalized values, converted by the core's parameter of that id, and reads return that
 * parameter's actual value. The open, close and custom-view notices become message records sent to
 * the plug-in. Each operation first checks the core and connector pointers, so once detach has
 * cleared them every call returns false or none, or does nothing.
 */
#include "kiteditorconnector.h"

#include "kit/pluginbase.h"
#include "kit/pluginparameter.h"

void KitEditorConnector::parameterChanged(int32_t controlID, double actualValue) {
  const PluginParameter* parameter = core_ ? core_->parameterById(controlID) : nullptr;
  // An id the core does not know, or a detached connector, drops the edit silently; the conversion
  // uses the core parameter's mapping, not the editor's copy.
  if (!parameter || !connector_) return;
  connector_->parameterEdited(controlID, parameter->normalizedFromActual(actualValue));
}

std::optional<double> KitEditorConnector::pluginParameterValue(int32_t controlID) const {
  const PluginParameter* parameter = core_ ? core_->parameterById(controlID) : nullptr;
  if (!parameter) return std::nullopt;
  return parameter->getActualValue();
}

void KitEditorConnector::beginParameterChangeGesture(int32_t controlID) {
  // Gestures go out only for ids the core has, so editor-only ids never open a gesture.
  if (connector_ && core_ && core_->parameterById(controlID)) connector_->beginParameterChangeGesture(controlID);
}

void KitEditorConnector::endParameterChangeGesture(int32_t controlID) {
  if (connector_ && core_ && core_->parameterById(controlID)) connector_->endParameterChangeGesture(controlID);
}

void KitEditorConnector::resetParameterToDefault(int32_t controlID) {
  // Unlike the other operations the id is passed on unchecked; PluginGUI calls this only for
  // plug-in parameters.
  if (connector_) connector_->resetParameterToDefault(controlID);
}

// Only the message id is sent: the name and the view never reach the core.
bool KitEditorConnector::registerCustomView(const std::string&, ICustomView*) { return send(kRegisterCustomView); }

bool KitEditorConnector::deRegisterCustomView(ICustomView*) { return send(kDeRegisterCustomView); }

bool KitEditorConnector::send(uint32_t messageId) {
  if (!connector_) return false;
  MessageRecord message;
  message.messageId = messageId;
  return connector_->sendMessageToPlugin(message);
}

std::vector<GuiParameter> KitEditorConnector::editorParameters() const {
  std::vector<GuiParameter> list;
  if (!core_) return list;
  for (int32_t i = 0; i < core_->parameterCount(); ++i) {
    const PluginParameter* p = core_->parameterAt(i);
    if (!p) continue;
    GuiParameter::Description d;
    d.id = p->getControlID();
    d.name = p->getControlName();
    d.units = p->getControlUnits();
    d.type = static_cast<int32_t>(p->getValueType());
    d.min = p->getMinValue();
    d.max = p->getMaxValue();
    d.defaultValue = p->getDefaultValue();
    d.taper = static_cast<int32_t>(p->getTaper());
    d.precision = static_cast<int32_t>(p->getDisplayPrecision());
    d.strings = p->getStringList();
    const ParameterMapping mapping = p->getMapping();
    // Each lambda holds its own copy of the mapping taken here, not a reference to the parameter.
    d.toNormalized = [mapping](double actual) { return mapping.toNormalized(actual); };
    d.toActual = [mapping](double normalized) { return mapping.toActual(normalized); };
    GuiParameter copy(std::move(d));
    // The constructor starts the copy at its default, so the value is set afterwards to open at
    // the plug-in's current value.
    copy.setValue(p->getActualValue());
    list.push_back(std::move(copy));
  }
  return list;
}
