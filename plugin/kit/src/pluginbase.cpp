/*
 * Keeps the plug-in's parameters in two forms: a list in the order they were added, which owns
 * them, and a map from control id for lookup. It also renders a host buffer one frame at a time.
 * processBuffer brackets the frames with beforeBuffer and afterBuffer, clears a frame, has
 * renderFrame fill it, then copies it into each output channel.
 */
#include "kit/pluginbase.h"

PluginBase::PluginBase() = default;

PluginBase::~PluginBase() {
  // Each parameter passed to addParameter is owned here and deleted once.
  for (PluginParameter* parameter : parameters) delete parameter;
}

bool PluginBase::reset(ResetRecord& record) {
  // Every parameter follows the sample rate given at reset.
  for (PluginParameter* parameter : parameters) parameter->setSampleRate(record.sampleRate);
  return true;
}

bool PluginBase::initialize(InitRecord& record) {
  dllDirectory = record.dllDirectory;
  return true;
}

bool PluginBase::processBuffer(BufferRecord& buffer) {
  // At most kMaxFrameChannels (8) channels are copied; any output channels beyond that are left
  // untouched.
  const uint32_t channels = buffer.numOutputChannels < kMaxFrameChannels ? buffer.numOutputChannels : kMaxFrameChannels;
  // The hooks' results are not checked; processBuffer reports true in every case.
  beforeBuffer();
  FrameRecord frame;
  frame.outputChannelFormat = buffer.outputChannelFormat;
  frame.midiQueue = buffer.midiQueue;
  for (uint32_t i = 0; i < buffer.numFrames; ++i) {
    // Cleared each frame, so any channel renderFrame does not write outputs 0 rather than the
    // previous frame.
    frame.outputFrame.fill(0.0f);
    frame.frameIndex = i;
    renderFrame(frame);
    // With no output array the frames are still rendered, so the core advances exactly as it would
    // with outputs.
    if (!buffer.outputs) continue;
    for (uint32_t c = 0; c < channels; ++c) {
      if (buffer.outputs[c]) buffer.outputs[c][i] = frame.outputFrame[c];
    }
  }
  afterBuffer();
  return true;
}

// These defaults do nothing and report success.
bool PluginBase::prepareBlock(IMidiEventQueue* /*queue*/) { return true; }
bool PluginBase::renderBlock(BlockRecord& /*block*/) { return true; }
bool PluginBase::onGuiParameterChanged(int32_t /*controlID*/, double /*actualValue*/) { return true; }
bool PluginBase::handleMessage(MessageRecord& /*message*/) { return true; }
bool PluginBase::spareHook1(void* /*data*/) { return true; }
bool PluginBase::spareHook2(void* /*data*/) { return true; }

PluginParameter* PluginBase::parameterAt(int32_t index) const {
  // An index outside [0, count) gives null rather than reading past the list.
  if (index < 0 || index >= parameterCount()) return nullptr;
  return parameters[static_cast<size_t>(index)];
}

PluginParameter* PluginBase::parameterById(int32_t controlID) const {
  auto found = parameterMap.find(controlID);
  return found == parameterMap.end() ? nullptr : found->second;
}

double PluginBase::parameterValue(int32_t controlID) const {
  PluginParameter* parameter = parameterById(controlID);
  return parameter ? parameter->getActualValue() : 0.0;
}

bool PluginBase::setParameterValue(int32_t controlID, double actualValue) {
  PluginParameter* parameter = parameterById(controlID);
  return parameter ? parameter->setActualValue(actualValue) : false;
}

double PluginBase::setParameterNormalized(int32_t controlID, double normalizedValue, bool applyTaper) {
  PluginParameter* parameter = parameterById(controlID);
  return parameter ? parameter->setNormalizedValue(normalizedValue, applyTaper) : 0.0;
}

void PluginBase::addIoConfiguration(ChannelIOConfig config) {
  pluginDescriptor.supportedIOCombinations.push_back(config);
  pluginDescriptor.numSupportedIOCombinations = static_cast<uint32_t>(pluginDescriptor.supportedIOCombinations.size());
}

void PluginBase::addAuxIoConfiguration(ChannelIOConfig config) {
  pluginDescriptor.supportedAuxIOCombinations.push_back(config);
  pluginDescriptor.numSupportedAuxIOCombinations =
      static_cast<uint32_t>(pluginDescriptor.supportedAuxIOCombinations.size());
}

// A duplicate control id replaces the map entry. The earlier parameter stays in the list, is still
// counted and deleted, but is no longer found by id.
int32_t PluginBase::addParameter(PluginParameter* parameter, double sampleRate) {
  parameter->setSampleRate(sampleRate);
  parameters.push_back(parameter);
  parameterMap[parameter->getControlID()] = parameter;
  return static_cast<int32_t>(parameters.size() - 1);
}

void PluginBase::buildParameterArrays() {
  // Cleared first, so calling this again rebuilds the list instead of adding duplicates.
  outputParameters.clear();
  for (PluginParameter* parameter : parameters) {
    if (parameter->isOutput()) outputParameters.push_back(parameter);
  }
}

// No parameter smooths and no variable is bound to a parameter, so these have nothing to do.
void PluginBase::smoothParameters() {}
void PluginBase::syncBoundVariables() {}
void PluginBase::refreshOutputParameters() {}
