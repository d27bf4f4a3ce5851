// Connections between the editor, the plug-in and the host.
#pragma once

#include "kit/pluginstructures.h"

#include <cstdint>
#include <map>

class PluginBase;
class VST3Plugin;

// What the editor may ask of the plug-in.
class IGUIPluginConnector {
 public:
  virtual ~IGUIPluginConnector() = default;
  // Sets the parameter back to its default as a user edit (see parameterEdited), so the host,
  // the plug-in core and the engine all follow.
  virtual void resetParameterToDefault(int32_t controlID) = 0;
  // A user edit: the plug-in takes the value and the host is told, inside the gesture of that
  // parameter when one is open, else as a gesture of its own (begin, perform, end). An output,
  // which the host may not set, is only set on the controller.
  virtual void parameterEdited(int32_t controlID, double normalizedValue) = 0;
  // A drag: one gesture for the host however many values it sets, so that the host records one
  // undo step and one automation pass.
  virtual void beginParameterChangeGesture(int32_t controlID) = 0;
  virtual void endParameterChangeGesture(int32_t controlID) = 0;
  virtual double getNormalizedPluginParameter(int32_t controlID) = 0;
  virtual bool sendMessageToPlugin(MessageRecord& message) = 0;
};

// An editor made on the plug-in, as the wrapper knows it. A host may terminate the plug-in with
// the editor still open: the editor is told before the core and the connectors go, and reaches
// them no more.
class IWrapperEditor {
 public:
  virtual ~IWrapperEditor() = default;
  virtual void pluginTerminated() = 0;
};

// What the plug-in may ask of the host.
enum class HostMessage : uint32_t { ParameterValuesChanged, SetDirty };

class IPluginHostConnector {
 public:
  virtual ~IPluginHostConnector() = default;
  virtual void sendHostMessage(HostMessage message) = 0;
};

class GUIPluginConnector : public IGUIPluginConnector {
 public:
  GUIPluginConnector(PluginBase* pluginCore, VST3Plugin* controller) : core(pluginCore), editController(controller) {}

  void resetParameterToDefault(int32_t controlID) override;
  void parameterEdited(int32_t controlID, double normalizedValue) override;
  void beginParameterChangeGesture(int32_t controlID) override;
  void endParameterChangeGesture(int32_t controlID) override;
  double getNormalizedPluginParameter(int32_t controlID) override;
  bool sendMessageToPlugin(MessageRecord& message) override;

 private:
  PluginBase* core;
  VST3Plugin* editController;
  std::map<int32_t, int> openGestures;  // by control id: how many controls hold one open
};

class PluginHostConnector : public IPluginHostConnector {
 public:
  explicit PluginHostConnector(VST3Plugin* controller) : editController(controller) {}
  void sendHostMessage(HostMessage message) override;

 private:
  VST3Plugin* editController;
};
