/*
 * Implements the one-object component. The add methods fill four bus lists (audio and event, input
 * and output), and the host-facing bus queries read them through getBusList. Parameters, units and
 * initialization come from EditControllerEx1. Indexes from the host are range-checked before any
 * list lookup. Only 32-bit samples are accepted, and setupProcessing keeps an accepted setup in
 * processSetup. queryInterface answers the component and processor interfaces first and passes
 * every other id to the controller.
 */
#include "vst3_glue/vstsinglecomponenteffect.h"

namespace Steinberg {
namespace Vst {

SingleComponentEffect::SingleComponentEffect() = default;

SingleComponentEffect::~SingleComponentEffect() = default;

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType type, int32 flags) {
  // IPtr with false adopts the new bus's initial reference instead of adding one, so the list
  // entry becomes the bus's owner.
  auto* bus = new AudioBus(name, type, flags, arr);
  audioInputs.push_back(IPtr<Vst::Bus>(bus, false));
  return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType type, int32 flags) {
  auto* bus = new AudioBus(name, type, flags, arr);
  audioOutputs.push_back(IPtr<Vst::Bus>(bus, false));
  return bus;
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType type, int32 flags) {
  // channels is the event bus's channel count, 16 by default.
  auto* bus = new EventBus(name, type, flags, channels);
  eventInputs.push_back(IPtr<Vst::Bus>(bus, false));
  return bus;
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType type, int32 flags) {
  auto* bus = new EventBus(name, type, flags, channels);
  eventOutputs.push_back(IPtr<Vst::Bus>(bus, false));
  return bus;
}

AudioBus* SingleComponentEffect::getAudioInput(int32 index) {
  if (index < 0 || index >= static_cast<int32>(audioInputs.size())) return nullptr;
  // An out-of-range index returns null rather than reaching the list. Audio lists are filled only
  // by the audio add methods, so the cast finds an AudioBus.
  return FCast<AudioBus>(audioInputs[static_cast<size_t>(index)].get());
}

AudioBus* SingleComponentEffect::getAudioOutput(int32 index) {
  if (index < 0 || index >= static_cast<int32>(audioOutputs.size())) return nullptr;
  return FCast<AudioBus>(audioOutputs[static_cast<size_t>(index)].get());
}

tresult SingleComponentEffect::removeAllBusses() {
  // Clearing drops each list's reference to its buses.
  audioInputs.clear();
  audioOutputs.clear();
  eventInputs.clear();
  eventOutputs.clear();
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context) {
  return EditControllerEx1::initialize(context);
}

tresult PLUGIN_API SingleComponentEffect::terminate() {
  // The component's own lists are emptied first, then the controller's terminate runs and its
  // result is returned.
  parameters.removeAll();
  removeAllBusses();
  return EditControllerEx1::terminate();
}

tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID /*classId*/) { return kNotImplemented; }

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode /*mode*/) { return kNotImplemented; }

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir) {
  // Any direction other than kOutput is treated as input. Media types other than audio and event
  // give null, and every caller maps that to 0 or kInvalidArgument.
  if (type == kAudio) return dir == kOutput ? &audioOutputs : &audioInputs;
  if (type == kEvent) return dir == kOutput ? &eventOutputs : &eventInputs;
  return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir) {
  BusList* list = getBusList(type, dir);
  return list ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) {
  BusList* list = getBusList(type, dir);
  if (!list || index < 0 || index >= static_cast<int32>(list->size())) return kInvalidArgument;
  Bus* bus = list->at(static_cast<size_t>(index));
  // mediaType and direction are set from the request, and getInfo then fills in the bus's own
  // fields.
  info.mediaType = type;
  info.direction = dir;
  return bus->getInfo(info) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/) {
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state) {
  BusList* list = getBusList(type, dir);
  if (!list || index < 0 || index >= static_cast<int32>(list->size())) return kInvalidArgument;
  // Only the bus's active flag changes. Nothing here reacts to a bus being switched on or off.
  list->at(static_cast<size_t>(index))->setActive(state);
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool /*state*/) { return kResultOk; }

tresult PLUGIN_API SingleComponentEffect::setState(IBStream* /*state*/) { return kNotImplemented; }

tresult PLUGIN_API SingleComponentEffect::getState(IBStream* /*state*/) { return kNotImplemented; }

tresult PLUGIN_API SingleComponentEffect::setComponentState(IBStream* /*state*/) { return kNotImplemented; }

tresult PLUGIN_API SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
  // For example, with 3 parameters the valid indexes are 0 to 2, and index 3 gives kResultFalse.
  if (paramIndex < 0 || paramIndex >= parameters.getParameterCount()) return kResultFalse;
  return EditControllerEx1::getParameterInfo(paramIndex, info);
}

tresult PLUGIN_API SingleComponentEffect::getUnitInfo(int32 unitIndex, UnitInfo& info) {
  // Units get the same guard: an index at or past units.size() gives kResultFalse before the base
  // list is touched.
  if (unitIndex < 0 || static_cast<size_t>(unitIndex) >= units.size()) return kResultFalse;
  return EditControllerEx1::getUnitInfo(unitIndex, info);
}

tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts) {
  // The checks run in order: negative counts are invalid arguments, counts beyond the registered
  // buses are refused with kResultFalse, and null arrays are checked last. Fewer arrangements than
  // buses is accepted. For example, with 2 inputs, numIns 1 sets only input 0, while numIns 3
  // gives kResultFalse.
  if (numIns < 0 || numOuts < 0) return kInvalidArgument;
  if (numIns > static_cast<int32>(audioInputs.size()) || numOuts > static_cast<int32>(audioOutputs.size()))
    return kResultFalse;
  if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs)) return kInvalidArgument;
  // getAudioInput(i) cannot be null here, because i is below numIns, which was already checked
  // against the list size.
  for (int32 i = 0; i < numIns; ++i) getAudioInput(i)->setArrangement(inputs[i]);
  for (int32 i = 0; i < numOuts; ++i) getAudioOutput(i)->setArrangement(outputs[i]);
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) {
  // Any direction other than kInput reads the outputs. A bad index gives null and so
  // kInvalidArgument.
  AudioBus* bus = dir == kInput ? getAudioInput(index) : getAudioOutput(index);
  if (!bus) return kInvalidArgument;
  arr = bus->getArrangement();
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize) {
  return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup) {
  // A setup with any other sample size is refused, and the previous processSetup is kept.
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue) return kResultFalse;
  processSetup = setup;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing(TBool /*state*/) { return kNotImplemented; }

tresult PLUGIN_API SingleComponentEffect::process(ProcessData& /*data*/) { return kNotImplemented; }

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj) {
  // IPluginBase and FUnknown resolve through the IComponent base rather than the controller's.
  // Controller interfaces are left to EditControllerEx1.
  QUERY_INTERFACE(iid, obj, IComponent::iid, IComponent)
  QUERY_INTERFACE(iid, obj, IAudioProcessor::iid, IAudioProcessor)
  QUERY_INTERFACE(iid, obj, IProcessContextRequirements::iid, IProcessContextRequirements)
  QUERY_INTERFACE(iid, obj, IPluginBase::iid, IComponent)
  QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponent)
  return EditControllerEx1::queryInterface(iid, obj);
}

}  // namespace Vst
}  // namespace Steinberg
