// One instance of the plug-in's class, driven as a host drives it.
#pragma once

#include "host_objects.hpp"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cstdint>
#include <vector>

namespace Steinberg::Vst {
class HostApplication;
}

namespace test_host {

// The process-wide module and its factory, loaded once.
class PluginModule;
PluginModule& sharedModule();

struct RenderedBlock {
  Steinberg::tresult result = Steinberg::kResultFalse;
  std::vector<float> left;
  std::vector<float> right;
};

class PluginInstance {
 public:
  // Creates the instance from the factory's first class; nothing more.
  PluginInstance();
  ~PluginInstance();

  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  bool created() const { return component && processor && controller; }
  Steinberg::tresult initialize();
  // What a host does last; the destructor does it for an instance still initialised.
  Steinberg::tresult terminate();
  // Output bus, processing setup, activation and processing on: what a host does before playing.
  bool start(double sampleRate = 48000.0, Steinberg::int32 maxBlock = 512,
             Steinberg::Vst::SpeakerArrangement output = Steinberg::Vst::SpeakerArr::kStereo);
  void stop();

  // One block; channels is the number of output buffers given (0 gives no output bus data).
  RenderedBlock process(Steinberg::int32 numSamples, EventList* events = nullptr, ParameterChanges* changes = nullptr,
                        int channels = 2);

  std::vector<uint8_t> getState();
  Steinberg::tresult setState(const std::vector<uint8_t>& bytes);
  Steinberg::tresult setComponentState(const std::vector<uint8_t>& bytes);

  Steinberg::Vst::IComponent* component = nullptr;
  Steinberg::Vst::IAudioProcessor* processor = nullptr;
  Steinberg::Vst::IEditController* controller = nullptr;

 private:
  Steinberg::Vst::HostApplication* hostContext = nullptr;
  bool initialized = false;
  bool active = false;
};

}  // namespace test_host
