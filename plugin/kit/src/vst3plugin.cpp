/*
 * Wraps the plug-in core as a single-component VST3 effect. initialize creates the core, its buses
 * and the host parameters: one per kit parameter, 128 MIDI CCs, aftertouch, pitch bend and bypass.
 * setupProcessing and setActive reset the core with the stored setup. process applies host
 * changes, hands the block to the core with the MIDI queue, then fades for bypass. Host parameter
 * edits are forwarded to the core by id, and MIDI controllers map onto the hidden MIDI parameters,
 * whose values are turned into controller records. terminate tears these down in reverse before
 * the base class.
 */
#include "kit/vst3plugin.h"

#include "kit/denormals.h"
#include "kit/hostparameters.h"
#include "kit/samplerates.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include "tovek/platform/module_path.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Only exact mono and stereo arrangements have a format; anything else gives kCFNone, which
// callers treat as unsupported.
uint32_t formatOf(SpeakerArrangement arrangement) {
  if (arrangement == SpeakerArr::kMono) return kCFMono;
  if (arrangement == SpeakerArr::kStereo) return kCFStereo;
  return kCFNone;
}

uint32_t channelsOf(uint32_t format) { return format == kCFStereo ? 2u : format == kCFMono ? 1u : 0u; }

// The channels a block writes, as 64-bit samples.
void silenceOutput64(ProcessData& data, uint32_t channels) {
  // Nothing is written for an empty block, a missing output bus or missing 64-bit buffers.
  if (data.numSamples <= 0 || data.numOutputs <= 0 || !data.outputs || !data.outputs[0].channelBuffers64) return;
  AudioBusBuffers& bus = data.outputs[0];
  const uint32_t given = bus.numChannels > 0 ? static_cast<uint32_t>(bus.numChannels) : 0u;
  // Clears the smaller of the bus's channel count and the format's. For example, a 2-channel bus
  // with a mono format clears only channel 0.
  const uint32_t count = given < channels ? given : channels;
  for (uint32_t c = 0; c < count; ++c) {
    if (Sample64* channel = bus.channelBuffers64[c]) std::fill_n(channel, data.numSamples, 0.0);
  }
  // Marks each cleared channel silent: a count of 2 gives 0b11, and a count of 0 gives 0.
  bus.silenceFlags = (uint64{1} << count) - 1;
}

// The folder that holds the bundle: the module lies in <folder>/<name>.vst3/Contents/<platform>/.
std::string bundleFolder() {
  const auto path = tovek::platform::module_path();
  if (!path) return "unable to find the module's folder";
  std::string folder = *path;
  // Four cuts remove the file name, the platform folder, Contents and <name>.vst3. For example,
  // /p/A.vst3/Contents/x86_64-linux/A.so becomes /p. On failure the message text is returned in
  // place of a path.
  for (int level = 0; level < 4; ++level) {
    const auto cut = folder.find_last_of("/\\");
    if (cut == std::string::npos) return "unable to find the module's folder";
    folder.erase(cut);
  }
  return folder;
}

}  // namespace

VST3Plugin::VST3Plugin() = default;

VST3Plugin::~VST3Plugin() { delete pluginCore; }

tresult PLUGIN_API VST3Plugin::queryInterface(const TUID iid, void** obj) {
  QUERY_INTERFACE(iid, obj, IMidiMapping::iid, IMidiMapping)
  return SingleComponentEffect::queryInterface(iid, obj);
}

tresult PLUGIN_API VST3Plugin::initialize(FUnknown* context) {
  tresult result = SingleComponentEffect::initialize(context);
  if (result != kResultOk) return result;
  // The base class is already initialised at this point when a second call is refused.
  if (pluginCore) return kResultFalse;  // initialised twice

  pluginCore = createPluginCore();
  const PluginDescriptor& descriptor = pluginCore->getPluginDescriptor();
  // Only an effect gets a main input. An instrument has just the output, the optional aux
  // sidechain and the 16-channel event input.
  if (descriptor.pluginType == kFXPlugin) addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
  addAudioOutput(STR16("Stereo Output"), SpeakerArr::kStereo);
  if (descriptor.wantsSidechain) addAudioInput(STR16("AuxInput"), SpeakerArr::kStereo, kAux, 0);
  addEventInput(STR16("Event Input"), 16);

  InitRecord initRecord;
  initRecord.dllDirectory = bundleFolder();
  // The core is initialised before registerHostParameters, so that its parameters exist when they
  // are read.
  pluginCore->initialize(initRecord);

  // Every parameter belongs to the root unit, the only one the plug-in has.
  addUnit(new Unit(STR16("Root"), kRootUnitId, kNoParentUnitId));
  registerHostParameters();
  midiEventQueue.setHandler(pluginCore);
  guiPluginConnector = std::make_unique<GUIPluginConnector>(pluginCore, this);
  pluginHostConnector = std::make_unique<PluginHostConnector>(this);
  return kResultOk;
}

void VST3Plugin::registerHostParameters() {
  for (int32_t i = 0; i < pluginCore->parameterCount(); ++i) {
    const PluginParameter* kitParameter = pluginCore->parameterAt(i);
    if (!kitParameter) continue;
    Parameter* hostParameter = makeHostParameter(*kitParameter);
    // The host parameter starts at the core's current value, not its default.
    hostParameter->setNormalized(kitParameter->normalizedFromActual(kitParameter->getActualValue()));
    parameters.addParameter(hostParameter);
  }
  // The MIDI parameters are reached through the MIDI mapping; not automatable, so hosts keep
  // them out of their automation lists.
  const ParameterMapping unit{ValueType::Real, Taper::Linear, 0.0, 1.0};
  constexpr int32 midiFlags = ParameterInfo::kNoFlags;
  for (int32_t cc = 0; cc < 128; ++cc) {
    // CC 7 starts at 1.0; every other controller, aftertouch and pitch bend start at 0.
    const double defaultValue = cc == 7 ? 1.0 : 0.0;  // channel volume starts full
    parameters.addParameter(new KitRangeParameter("midiCC_" + std::to_string(cc), kMidiControllerBaseId + cc, "", unit,
                                                  defaultValue, midiFlags, 2));
  }
  parameters.addParameter(new KitRangeParameter("midiAT", kMidiAftertouchId, "", unit, 0.0, midiFlags, 2));
  parameters.addParameter(new KitRangeParameter("midiPB", kMidiPitchBendId, "", unit, 0.0, midiFlags, 2));
  const ParameterMapping toggle{ValueType::Integer, Taper::Linear, 0.0, 1.0};
  // Bypass is a two-step integer parameter that hosts may automate and recognise as the bypass
  // switch.
  parameters.addParameter(new KitRangeParameter("Bypass", kBypassId, "", toggle, 0.0,
                                                ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, 0));
}

tresult PLUGIN_API VST3Plugin::terminate() {
  // A view the host left open outlives the core and the connectors it was made on.
  for (IWrapperEditor* editor : std::exchange(editors, {})) editor->pluginTerminated();
  // The connectors and the queue's handler point at the core, so they are cleared before it is
  // deleted, and the pointer is nulled so the destructor's delete does nothing.
  guiPluginConnector.reset();
  pluginHostConnector.reset();
  midiEventQueue.setHandler(nullptr);
  delete pluginCore;
  pluginCore = nullptr;
  deleteHeldClassFuid();
  return SingleComponentEffect::terminate();
}

void VST3Plugin::addEditor(IWrapperEditor* editor) {
  if (editor) editors.push_back(editor);
}

// Removes every entry equal to the editor, so an editor added twice is removed fully.
void VST3Plugin::removeEditor(IWrapperEditor* editor) { std::erase(editors, editor); }

tresult PLUGIN_API VST3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                                  int32 numOuts) {
  // Exactly one output bus and at most one input bus are accepted, and each must be mono or
  // stereo.
  if (!pluginCore || numIns < 0 || numOuts != 1 || !outputs || (numIns > 0 && !inputs)) return kResultFalse;
  const uint32_t inputFormat = numIns == 0 ? static_cast<uint32_t>(kCFNone) : formatOf(inputs[0]);
  if (numIns > 1 || (numIns == 1 && inputFormat == kCFNone)) return kResultFalse;
  const uint32_t outputFormat = formatOf(outputs[0]);
  if (outputFormat == kCFNone) return kResultFalse;
  // The pair must appear in the core's supported combinations. For example, mono in and stereo out
  // is taken only if that exact pair is listed.
  for (const ChannelIOConfig& config : pluginCore->getPluginDescriptor().supportedIOCombinations) {
    if (config.inputChannelFormat == inputFormat && config.outputChannelFormat == outputFormat) {
      return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
    }
  }
  return kResultFalse;
}

tresult PLUGIN_API VST3Plugin::canProcessSampleSize(int32 symbolicSampleSize) {
  return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

bool VST3Plugin::resetCore() {
  if (!pluginCore) return false;
  ResetRecord record;
  record.sampleRate = processSetup.sampleRate;
  record.sampleSize = processSetup.symbolicSampleSize;
  // Uses the stored setup, which setupProcessing replaces only after this call.
  return pluginCore->reset(record);
}

tresult PLUGIN_API VST3Plugin::setupProcessing(ProcessSetup& setup) {
  if (setup.symbolicSampleSize != kSample32) return kResultFalse;
  // Any other rate is refused and the previous setup stays (NaN fails both comparisons).
  if (!(setup.sampleRate >= kMinSampleRate && setup.sampleRate <= kMaxSampleRate)) return kResultFalse;
  // The core is reset with the setup stored before this call, then the new one is kept for activation.
  resetCore();
  processSetup = setup;
  return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setActive(TBool state) {
  if (state) {
    resetCore();
    // Nothing was rendered before activation, so there is nothing to fade from.
    blockBypass = bypassFlag.load();
    // The fade starts settled at the current bypass state, so activation never fades.
    bypassFade.reset(processSetup.sampleRate, blockBypass);
  }
  return SingleComponentEffect::setActive(state);
}

// Processing on and off needs no work here; activation does the resets.
tresult PLUGIN_API VST3Plugin::setProcessing(TBool /*state*/) { return kResultOk; }

uint32 PLUGIN_API VST3Plugin::getLatencySamples() {
  return pluginCore ? pluginCore->getPluginDescriptor().latencySamples : 0;
}

uint32 PLUGIN_API VST3Plugin::getTailSamples() {
  if (!pluginCore) return kNoTail;
  const PluginDescriptor& descriptor = pluginCore->getPluginDescriptor();
  if (descriptor.infiniteTail) return kInfiniteTail;
  // Truncates to whole samples. For example, 500 ms at 48000 Hz gives 24000.
  return static_cast<uint32>(descriptor.tailTimeMs * processSetup.sampleRate / 1000.0);
}

uint32_t VST3Plugin::outputChannelFormat() {
  AudioBus* bus = getAudioOutput(0);
  return bus ? formatOf(bus->getArrangement()) : static_cast<uint32_t>(kCFNone);
}

tresult PLUGIN_API VST3Plugin::process(ProcessData& data) {
  if (!pluginCore) return kNotInitialized;
  // A sample size the plug-in refused: the call changes nothing and fails, and 64-bit output is
  // silenced, which a host that plays its buffers whatever the result then plays.
  if (data.symbolicSampleSize != kSample32) {
    if (data.symbolicSampleSize == kSample64) silenceOutput64(data, channelsOf(outputChannelFormat()));
    return kInvalidArgument;
  }
  ScopedFlushDenormals flushDenormals;
  bool stateBypass = false;
  // Bypass takes the state's flag only when beginProcess reports that it took a pending state
  // batch.
  if (pluginCore->beginProcess(stateBypass)) blockBypass = stateBypass;
  applyHostParameterChanges(data);

  // A negative sample count is treated as 0.
  const uint32_t numFrames = data.numSamples > 0 ? static_cast<uint32_t>(data.numSamples) : 0u;
  midiEventQueue.beginBlock(data.inputEvents, static_cast<int32_t>(numFrames));

  // Unused slots stay null, so the core and the fade see no buffer beyond numChannels.
  float* outputs[kMaxFrameChannels] = {};
  uint32_t numChannels = 0;
  const uint32_t format = outputChannelFormat();
  if (numFrames > 0 && data.numOutputs > 0 && data.outputs && data.outputs[0].channelBuffers32 &&
      data.outputs[0].numChannels > 0) {
    const auto available = static_cast<uint32_t>(data.outputs[0].numChannels);
    numChannels = available < channelsOf(format) ? available : channelsOf(format);
    for (uint32_t c = 0; c < numChannels; ++c) outputs[c] = data.outputs[0].channelBuffers32[c];
    // The core will write these channels, so none of them is flagged silent.
    data.outputs[0].silenceFlags = 0;
  }

  // A 0-frame call skips the core's render but still runs the fade, flushes events and ends the
  // process call.
  if (numFrames > 0) {
    BufferRecord buffer;
    buffer.outputs = outputs;
    buffer.numOutputChannels = numChannels;
    buffer.outputChannelFormat = format;
    buffer.numFrames = numFrames;
    buffer.midiQueue = &midiEventQueue;
    pluginCore->processBuffer(buffer);
  }
  // The block's bypass state, automation included, holds from its first frame.
  bypassFade.apply(outputs, numChannels, numFrames, blockBypass);
  // A 0-sample call, or events the frames did not reach: their notes still count.
  midiEventQueue.fireRemaining();
  pluginCore->endProcess();
  return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setParamNormalized(ParamID tag, ParamValue value) {
  if (std::isnan(value)) return kResultFalse;
  // Values outside 0 to 1 are clamped, so 1.3 becomes 1.0. The host side is updated first; the
  // core is told only for ids it has a kit parameter for.
  value = value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
  const tresult result = EditController::setParamNormalized(tag, value);
  if (!pluginCore) return result;
  const auto id = static_cast<int32_t>(tag);
  if (PluginParameter* parameter = pluginCore->parameterById(id)) {
    ParamUpdateRecord record;
    pluginCore->updateParameter(id, parameter->actualFromNormalized(value), record);
  }
  return result;
}

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32 busIndex, int16 /*channel*/,
                                                           CtrlNumber midiControllerNumber, ParamID& id) {
  // Every channel of the one event bus maps to the same parameters.
  if (busIndex != 0 || midiControllerNumber < 0 || midiControllerNumber > kPitchBend) return kResultFalse;
  // The id is the base plus the controller number, so CC 7 maps to base + 7. The upper bound
  // kPitchBend also lets the aftertouch and pitch-bend pseudo-controllers through.
  id = kMidiControllerBaseId + static_cast<ParamID>(midiControllerNumber);
  return kResultTrue;
}

void VST3Plugin::queueMidiControllerRecord(ParamID id, double normalizedValue) {
  // Channel 0 at offset 0: the queue fires controller records before any host event of the block.
  // When the queue is full, addControllerRecord refuses the record.
  const double value = normalizedValue < 0.0 ? 0.0 : normalizedValue > 1.0 ? 1.0 : normalizedValue;
  MidiEventRecord record;
  record.channel = 0;
  record.sampleOffset = 0;
  if (id < kMidiAftertouchId) {
    record.status = 0xB0;
    record.data1 = id - kMidiControllerBaseId;
    // Truncates, so 0.5 gives 63 and only 1.0 gives 127.
    record.data2 = static_cast<uint32_t>(value * 127.0);
  } else if (id == kMidiAftertouchId) {
    record.status = 0xD0;
    record.data2 = static_cast<uint32_t>(value * 127.0);
  } else {
    // 14-bit bend split into two 7-bit bytes. For example, 0.5 gives 8191, so data1 is 127 and
    // data2 is 63.
    const auto bend = static_cast<uint32_t>(value * 16383.0);
    record.status = 0xE0;
    record.data1 = bend & 0x7F;
    record.data2 = (bend >> 7) & 0x7F;
  }
  midiEventQueue.addControllerRecord(record);
}
