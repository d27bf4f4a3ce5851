/*
 * Drives one instance of the module's first class through the calls a host makes. The constructor
 * creates the component from a module shared by all instances and queries the processor and
 * controller from that same object. The calls go initialize, then start, then process, then stop
 * and terminate; the initialized and active flags let the destructor undo only the steps that
 * succeeded. State is moved in and out through memory streams.
 */
#include "plugin_instance.hpp"

#include "plugin_module.hpp"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {

// A function-local static: the module loads on the first call and is shared by every instance
// until the program exits.
PluginModule& sharedModule() {
  static PluginModule module;
  return module;
}

// If the factory, its class info or instance creation fails, component is not set, and the
// interface queries are skipped.
PluginInstance::PluginInstance() {
  IPluginFactory* factory = sharedModule().factory();
  if (!factory) return;
  PClassInfo info;
  if (factory->getClassInfo(0, &info) == kResultOk) {
    void* object = nullptr;
    if (factory->createInstance(info.cid, IComponent::iid, &object) == kResultOk) {
      component = static_cast<IComponent*>(object);
      component->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&processor));
      component->queryInterface(IEditController::iid, reinterpret_cast<void**>(&controller));
    }
  }
  factory->release();
}

// The destructor undoes the steps in reverse order: stop, then terminate only after a successful
// initialize, then release the interfaces, with the component last.
PluginInstance::~PluginInstance() {
  stop();
  if (initialized && component) component->terminate();
  if (controller) controller->release();
  if (processor) processor->release();
  if (component) component->release();
  // The SDK's host application counts no references: it is owned here.
  delete hostContext;
}

tresult PluginInstance::initialize() {
  // The host context is created once and reused when the instance is initialized again after
  // terminate.
  if (!hostContext) hostContext = new HostApplication;
  const tresult result = component->initialize(hostContext);
  initialized = result == kResultOk;
  return result;
}

tresult PluginInstance::terminate() {
  stop();
  initialized = false;
  return component->terminate();
}

// The output bus arrangement, processing setup, activation and processing switch are applied in
// the order a host uses. On any failure the function returns false and leaves active false. The
// result of setProcessing is not checked.
bool PluginInstance::start(double sampleRate, int32 maxBlock, SpeakerArrangement output) {
  SpeakerArrangement outputs[1] = {output};
  if (processor->setBusArrangements(nullptr, 0, outputs, 1) != kResultTrue) return false;
  // The fields are, in order, process mode, sample size, largest block and sample rate.
  ProcessSetup setup{kRealtime, kSample32, maxBlock, sampleRate};
  if (processor->setupProcessing(setup) != kResultOk) return false;
  if (component->setActive(true) != kResultOk) return false;
  processor->setProcessing(true);
  active = true;
  return true;
}

// Does nothing unless start succeeded, so terminate and the destructor can both call it.
void PluginInstance::stop() {
  if (!active) return;
  processor->setProcessing(false);
  component->setActive(false);
  active = false;
}

RenderedBlock PluginInstance::process(int32 numSamples, EventList* events, ParameterChanges* changes, int channels) {
  RenderedBlock block;
  // A non-positive numSamples gives empty buffers, but the count is still passed to process
  // unchanged.
  const size_t frames = numSamples > 0 ? static_cast<size_t>(numSamples) : 0;
  // Filled with a marker so that a sample the plug-in did not write stands out.
  block.left.assign(frames, -99.0f);
  block.right.assign(frames, -99.0f);
  float* channelPointers[2] = {block.left.data(), block.right.data()};
  AudioBusBuffers output{};
  output.numChannels = channels;
  output.channelBuffers32 = channelPointers;

  ProcessData data;
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numSamples = numSamples;
  // With channels at 0, the plug-in is called with no output bus at all.
  data.numOutputs = channels > 0 ? 1 : 0;
  data.outputs = channels > 0 ? &output : nullptr;
  data.inputEvents = events;
  data.inputParameterChanges = changes;
  block.result = processor->process(data);
  return block;
}

std::vector<uint8_t> PluginInstance::getState() {
  MemoryStream stream;
  // A failed getState gives an empty vector.
  if (component->getState(&stream) != kResultOk) return {};
  const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
  return std::vector<uint8_t>(data, data + stream.getSize());
}

tresult PluginInstance::setState(const std::vector<uint8_t>& bytes) {
  // MemoryStream takes writable memory, so it is given a copy, leaving the caller's bytes
  // untouched. The copy lives until the call returns.
  std::vector<uint8_t> copy = bytes;
  MemoryStream stream(copy.data(), static_cast<TSize>(copy.size()));
  return component->setState(&stream);
}

// Hands the component's state to the controller, as a host does after loading.
tresult PluginInstance::setComponentState(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> copy = bytes;
  MemoryStream stream(copy.data(), static_cast<TSize>(copy.size()));
  return controller->setComponentState(&stream);
}

}  // namespace test_host
