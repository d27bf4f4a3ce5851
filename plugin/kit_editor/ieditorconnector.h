#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ICustomView;

// What the editor asks of the plug-in, in actual values. The plug-in side adapts the kit's GUI
// connector and parameters to it; the editor calls these operations on the host's main thread.
class IEditorConnector {
 public:
  virtual ~IEditorConnector() = default;

  // A control set a parameter: the plug-in core, the engine and the host take the actual value.
  virtual void parameterChanged(int32_t controlID, double actualValue) = 0;
  // The plug-in's current actual value, none when it has no parameter of that id.
  virtual std::optional<double> pluginParameterValue(int32_t controlID) const = 0;
  virtual void beginParameterChangeGesture(int32_t) {}
  virtual void endParameterChangeGesture(int32_t) {}
  // Sets the parameter to its default as an edit the host is told of, like parameterChanged: the
  // core and the engine receive the actual default itself (0.0 for the release times), not a
  // value brought through the normalized range.
  virtual void resetParameterToDefault(int32_t controlID) = 0;

  virtual bool registerCustomView(const std::string&, ICustomView*) { return false; }
  virtual bool deRegisterCustomView(ICustomView*) { return false; }
  // The editor opened; the kit passes a message to the plug-in core.
  virtual bool guiDidOpen() { return false; }
  virtual bool guiWillClose() { return false; }
  virtual bool guiTimerPing() { return false; }
};
