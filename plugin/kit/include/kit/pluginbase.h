// Base of a plug-in core: descriptor, parameter list and per-frame processing of a buffer.
#pragma once

#include "kit/pluginparameter.h"
#include "kit/pluginstructures.h"

#include <cstdint>
#include <map>
#include <vector>

class PluginBase {
 public:
  PluginBase();
  virtual ~PluginBase();

  PluginBase(const PluginBase&) = delete;
  PluginBase& operator=(const PluginBase&) = delete;

  virtual bool renderFrame(FrameRecord& frame) = 0;
  virtual bool updateParameter(int32_t controlID, double actualValue, ParamUpdateRecord& record) = 0;
  virtual bool updateParameterNormalized(int32_t controlID, double normalizedValue, ParamUpdateRecord& record) = 0;
  virtual bool afterParameterUpdate(int32_t controlID, double actualValue, ParamUpdateRecord& record) = 0;
  virtual bool beforeBuffer() = 0;
  virtual bool afterBuffer() = 0;
  virtual bool reset(ResetRecord& record);
  virtual bool initialize(InitRecord& record);
  virtual bool processBuffer(BufferRecord& buffer);
  virtual bool prepareBlock(IMidiEventQueue* queue);
  virtual bool renderBlock(BlockRecord& block);
  virtual bool onGuiParameterChanged(int32_t controlID, double actualValue);
  virtual bool handleMessage(MessageRecord& message);
  virtual bool spareHook1(void* data);
  virtual bool spareHook2(void* data);

  const PluginDescriptor& getPluginDescriptor() const { return pluginDescriptor; }
  double getSampleRate() const { return resetInfo.sampleRate; }

  // The parameter list, in the order parameters were added.
  int32_t parameterCount() const { return static_cast<int32_t>(parameters.size()); }
  PluginParameter* parameterAt(int32_t index) const;
  PluginParameter* parameterById(int32_t controlID) const;

  // 0.0 for an id with no parameter.
  double parameterValue(int32_t controlID) const;
  // True when the stored float changed; false when unchanged or when no parameter has the id.
  bool setParameterValue(int32_t controlID, double actualValue);
  // The actual value stored; 0.0 for an id with no parameter.
  double setParameterNormalized(int32_t controlID, double normalizedValue, bool applyTaper = true);

 protected:
  void addIoConfiguration(ChannelIOConfig config);
  void addAuxIoConfiguration(ChannelIOConfig config);
  // Takes ownership; returns the parameter's list index.
  int32_t addParameter(PluginParameter* parameter, double sampleRate = 44100.0);
  void buildParameterArrays();
  bool hasParameters() const { return !parameterMap.empty(); }

  void smoothParameters();
  void syncBoundVariables();
  void refreshOutputParameters();

  PluginDescriptor pluginDescriptor;
  ResetRecord resetInfo;
  BlockRecord blockRecord;
  std::string dllDirectory;

 private:
  std::vector<PluginParameter*> parameters;
  std::map<int32_t, PluginParameter*> parameterMap;
  std::vector<PluginParameter*> outputParameters;
};
