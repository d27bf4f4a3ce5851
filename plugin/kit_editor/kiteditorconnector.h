#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "guiparameter.h"
#include "ieditorconnector.h"
#include "kit/connectors.h"

class PluginBase;

// The editor's connector on the kit: actual values go through each parameter's own mapping to
// the kit's GUI connector, and the plug-in's values are read from the core's parameters.
class KitEditorConnector : public IEditorConnector {
 public:
  // Message ids the editor passes to the plug-in core.
  enum Message : uint32_t { kGuiDidOpen = 1, kGuiWillClose, kGuiTimerPing, kRegisterCustomView, kDeRegisterCustomView };

  KitEditorConnector(PluginBase* core, IGUIPluginConnector* connector) : core_(core), connector_(connector) {}

  void parameterChanged(int32_t controlID, double actualValue) override;
  std::optional<double> pluginParameterValue(int32_t controlID) const override;
  void beginParameterChangeGesture(int32_t controlID) override;
  void endParameterChangeGesture(int32_t controlID) override;
  void resetParameterToDefault(int32_t controlID) override;
  bool registerCustomView(const std::string& name, ICustomView* view) override;
  bool deRegisterCustomView(ICustomView* view) override;
  bool guiDidOpen() override { return send(kGuiDidOpen); }
  bool guiWillClose() override { return send(kGuiWillClose); }
  // The core and the connector are gone: every operation finds nothing and does nothing.
  void detach() {
    core_ = nullptr;
    connector_ = nullptr;
  }

  // The editor's copies of the core's parameters, at their current values.
  std::vector<GuiParameter> editorParameters() const;

 private:
  bool send(uint32_t messageId);

  PluginBase* core_;
  IGUIPluginConnector* connector_;
};
