// Connections between the editor, the plug-in and the host.
#pragma once

#include "kit/pluginstructures.h"

#include <cstdint>

class PluginBase;
class VST3Plugin;

// What the editor may ask of the plug-in.
class IGUIPluginConnector {
public:
  virtual ~IGUIPluginConnector() = default;
  // Sets the parameter back to its default through the edit controller, so the host, the
  // plug-in core and the engine all follow.
  virtual void resetParameterToDefault(int32_t controlID) = 0;
  // A user edit: the host is told (begin, perform, end) and the plug-in takes the value.
  virtual void parameterEdited(int32_t controlID, double normalizedValue) = 0;
  virtual double getNormalizedPluginParameter(int32_t controlID) = 0;
  virtual bool sendMessageToPlugin(MessageRecord& message) = 0;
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
  double getNormalizedPluginParameter(int32_t controlID) override;
  bool sendMessageToPlugin(MessageRecord& message) override;

private:
  PluginBase* core;
  VST3Plugin* editController;
};

class PluginHostConnector : public IPluginHostConnector {
public:
  explicit PluginHostConnector(VST3Plugin* controller) : editController(controller) {}
  void sendHostMessage(HostMessage message) override;

private:
  VST3Plugin* editController;
};
