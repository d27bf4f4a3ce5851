/*
 * Connects the kit's processing calls to the engine behind synthHandle. The constructor creates
 * the engine, fills the descriptor, offers the I/O layouts for a synth or an effect, and builds
 * the parameter list from the engine's table plus entries for the editor. Values bound for the
 * engine go through forwardToSynth. Inside a process call on the audio thread they are set
 * directly; otherwise they are posted to the mailbox and taken at the next beginProcess. Audio
 * comes from renderFrame, which first fires that frame's MIDI events. Both paths into the engine
 * drop a voice count equal to the one already in force.
 */
#include "plugincore.h"

#include "plugindescription.h"
#include "tovek/platform/thread_id.hpp"

#include <cmath>
#include <string>

namespace {
// The MIDI controllers of a host's panic.
constexpr uint32_t kAllSoundOff = 120;
constexpr uint32_t kAllNotesOff = 123;
}  // namespace

// The kit's factory hook; the caller receives a newly allocated core.
WrappedCore* createPluginCore() { return new PluginCore; }

PluginCore::PluginCore() {
  // The engine must exist before buildParameters, which reads the parameter table through this
  // handle.
  synthHandle = synth_create();
  fillDescriptor();
  // A synth takes no audio input and offers mono or stereo output; an effect offers mono to mono,
  // mono to stereo and stereo to stereo.
  if (pluginType() == kSynthPlugin) {
    addIoConfiguration({kCFNone, kCFMono});
    addIoConfiguration({kCFNone, kCFStereo});
  } else {
    addIoConfiguration({kCFMono, kCFMono});
    addIoConfiguration({kCFMono, kCFStereo});
    addIoConfiguration({kCFStereo, kCFStereo});
  }
  addAuxIoConfiguration({kCFMono, kCFNone});
  addAuxIoConfiguration({kCFStereo, kCFNone});
  buildParameters();
  buildPresets();
}

PluginCore::~PluginCore() {
  log_ffi_message("destroying kernel");
  synth_destroy(synthHandle);
  synthHandle = nullptr;
}

bool PluginCore::fillDescriptor() {
  pluginDescriptor.processFrames = true;
  // prepareBlock fires MIDI for this many frames per block, starting at blockStartIndex.
  blockRecord.blockSize = 64;
  pluginDescriptor.name = productName();
  pluginDescriptor.shortName = productShortName();
  pluginDescriptor.vendor = vendorName();
  pluginDescriptor.pluginType = pluginType();
  pluginDescriptor.wantsSidechain = false;
  pluginDescriptor.latencySamples = 0;
  pluginDescriptor.tailTimeMs = 0.0;
  pluginDescriptor.infiniteTail = false;
  pluginDescriptor.manufacturerCode = fourCharCode('Q', 'o', 'r', 'l');
  pluginDescriptor.productCode = fourCharCode('p', 'l', 'U', 'g');
  // The identity texts come from fixed slots of the description table: 0, 1 and 2 are the bundle
  // identifiers and 5 is the AU bundle name. The AAX effect id is the prefix joined to the product
  // name.
  pluginDescriptor.aaxBundleId = descriptionTable[0];
  pluginDescriptor.aaxEffectId = std::string("aaxDeveloper.") + productName();
  pluginDescriptor.aaxReserved = 0;
  pluginDescriptor.auBundleId = descriptionTable[1];
  pluginDescriptor.auBundleName = descriptionTable[5];
  pluginDescriptor.vst3ClassUid = classUidString();
  pluginDescriptor.vst3BundleId = descriptionTable[2];
  // Matches the host-change handling, which applies only each block's last value per parameter.
  pluginDescriptor.sampleAccurateAutomation = false;
  pluginDescriptor.automationGranularity = 0;
  pluginDescriptor.pluginCode = pluginCode();
  return true;
}

bool PluginCore::buildParameters() {
  // A second call adds nothing and returns false, so parameters are never duplicated.
  if (hasParameters()) return false;
  for (uint32_t i = 0; i < TOVEK_PARAM_TABLE_SIZE; ++i) {
    // Each parameter's id is its table index, not a running count, so disabled entries leave gaps
    // in the ids.
    if (!param_is_enabled(i)) continue;
    ParamInfo info = param_info(synthHandle, i);
    addTableParameter(static_cast<int32_t>(i), info);
    free_c_string(info.units);  // copied into the parameter
  }
  addParameter(new PluginParameter(scaleGuiParamId, "Scale GUI", "tiny,small,medium,normal,large,giant", "normal"),
               44100.0);
  addParameter(new PluginParameter(hoveredParamId, "Current Moused Over Param", ValueType::Meter), 44100.0);
  // Each selector is an integer from 0 to 3, the four positions a page's switch can report.
  for (int32_t id : {lpfCutoffModSelectorId, osc1PitchModSelectorId, osc1ToneModSelectorId, osc2PitchModSelectorId,
                     osc2ToneModSelectorId}) {
    addParameter(new PluginParameter(id, "Mod Selector", "", ValueType::Integer, 0.0, 3.0, 0.0, Taper::Linear, 2),
                 44100.0);
  }
  buildParameterArrays();
  return true;
}

int32_t PluginCore::addTableParameter(int32_t tableIndex, const ParamInfo& info) {
  // A nonzero discrete flag makes an integer parameter, and a nonzero taper makes it anti-log.
  // Zero means real-valued and linear.
  const ValueType type = info.discrete == 0 ? ValueType::Real : ValueType::Integer;
  const Taper taper = info.taper == 0 ? Taper::Linear : Taper::AntiLog;
  auto* parameter =
      new PluginParameter(tableIndex, info.name, info.units, type, info.min, info.max, info.default_value, taper, 2);
  // The parameter starts at the table's initial value, which is kept apart from its default.
  parameter->setActualValue(info.initial_value);
  return addParameter(parameter, 44100.0);
}

bool PluginCore::buildPresets() { return true; }

bool PluginCore::initialize(InitRecord& /*record*/) {
  log_ffi_message("core init");
  synth_init(synthHandle);
  // skipRepeat is false here, so each voice count is recorded as in force without comparison. If
  // max poly starts at 8 and the host later re-sends 8, that value is dropped.
  for (int32_t id = 0; id < synthParamLimit; ++id) setSynthParam(id, parameterValue(id), false);
  return true;
}

bool PluginCore::reset(ResetRecord& record) {
  log_ffi_message("core reset");
  resetInfo.sampleRate = record.sampleRate;
  resetInfo.sampleSize = record.sampleSize;
  // The engine gets the new rate before the base class finishes its reset.
  synth_set_sample_rate(synthHandle, static_cast<float>(record.sampleRate));
  return PluginBase::reset(record);
}

bool PluginCore::renderFrame(FrameRecord& frame) {
  // The frame's events fire before smoothing and rendering, so a note-on at this frame already
  // sounds in this frame's sample.
  frame.midiQueue->fireMidiEvents(frame.frameIndex);
  smoothParameters();
  // An effect writes no output here and returns false.
  if (pluginType() != kSynthPlugin) return false;
  const float sample = synth_render(synthHandle);
  frame.outputFrame[0] = sample;
  // The engine produces one sample, which is copied to the second channel for stereo.
  if (frame.outputChannelFormat == kCFStereo) frame.outputFrame[1] = sample;
  return true;
}

bool PluginCore::handleMidiEvent(MidiEventRecord& event) {
  // Notes of every channel play the one engine. A host's note-on of velocity 0 arrives as a
  // note-off (the event queue turns it into one); a note-on here whose velocity rounded to 0
  // was a very soft note and plays. Of the controllers only the host's panic does anything:
  // All Notes Off (123) and All Sound Off (120), whatever their value.
  switch (event.status) {
    case 0x90:
      synth_hold_note(synthHandle, static_cast<uint8_t>(event.data1), static_cast<uint8_t>(event.data2));
      break;
    case 0x80: synth_release_note(synthHandle, static_cast<uint8_t>(event.data1)); break;
    case 0xB0:
      if (event.data1 == kAllNotesOff) synth_all_notes_off(synthHandle);
      if (event.data1 == kAllSoundOff) synth_all_sound_off(synthHandle);
      break;
    default: break;
  }
  // Every event reports handled, including ones that were ignored.
  return true;
}

bool PluginCore::updateParameter(int32_t controlID, double actualValue, ParamUpdateRecord& record) {
  // Only a real change reaches the engine; the follow-up hook runs either way.
  const bool changed = setParameterValue(controlID, actualValue);
  if (changed) forwardToSynth(controlID, actualValue);
  afterParameterUpdate(controlID, actualValue, record);
  return true;
}

bool PluginCore::updateParameterNormalized(int32_t controlID, double normalizedValue, ParamUpdateRecord& record) {
  const double actual = setParameterNormalized(controlID, normalizedValue, record.applyTaper);
  // The follow-up hook gets the actual value that the normalized one maps to.
  afterParameterUpdate(controlID, actual, record);
  return true;
}

// Nothing follows an update, so this always returns false.
bool PluginCore::afterParameterUpdate(int32_t, double, ParamUpdateRecord&) { return false; }

bool PluginCore::beforeBuffer() {
  syncBoundVariables();
  return true;
}

bool PluginCore::afterBuffer() {
  refreshOutputParameters();
  return true;
}

bool PluginCore::pushToSynth(int32_t controlID, double actualValue) {
  // The entry used by host automation; it reports true even when the value is dropped.
  forwardToSynth(controlID, actualValue);
  return true;
}

void PluginCore::forwardToSynth(int32_t controlID, double actualValue) {
  // Negative ids (host ids above 2^31) and entry 72 stay out of the engine.
  if (controlID < 0 || controlID >= synthParamLimit) return;
  // A NaN is dropped before it can reach the engine or the mailbox.
  if (std::isnan(actualValue)) return;
  // A match with the id stored by beginProcess means this is the audio thread inside a process
  // call. Otherwise, including between process calls, the value is posted.
  if (processThread.load(std::memory_order_acquire) == tovek::platform::current_thread_id()) {
    setSynthParam(controlID, actualValue, true);
  } else {
    mailbox.post(controlID, actualValue);
  }
}

void PluginCore::setSynthParam(int32_t controlID, double actualValue, bool skipRepeat) {
  const auto index = static_cast<uint32_t>(controlID);
  // With skipRepeat, only voice counts can be dropped. For example, with max poly 8 in force, 8 is
  // dropped, while 16 is sent and becomes the count in force.
  if (!skipRepeat) {
    voiceCounts.take(index, actualValue);
  } else if (!voiceCounts.passes(index, actualValue)) {
    return;
  }
  synth_set_param(synthHandle, index, actualValue);
}

bool PluginCore::beginProcess(bool& bypassed) {
  // The id is stored before collecting, so values set from here on take the direct path. The
  // result says whether a posted bypass state came in bypassed.
  processThread.store(tovek::platform::current_thread_id(), std::memory_order_release);
  return mailbox.collect([this](int32_t id, double value) { setSynthParam(id, value, true); }, bypassed);
}

// After this, engine values from any thread go through the mailbox until the next process call.
void PluginCore::endProcess() { processThread.store(0, std::memory_order_release); }

void PluginCore::beginParameterBatch() { mailbox.beginBatch(); }

void PluginCore::endParameterBatch(bool bypassed) {
  // The bypass state is posted inside the batch, so it is published together with the state's
  // values.
  mailbox.postBypass(bypassed);
  mailbox.endBatch();
}

bool PluginCore::prepareBlock(IMidiEventQueue* queue) {
  blockRecord.midiEvents.clear();
  // With blockSize 64 and a start index of 0, events for frames 0 to 63 fire.
  for (uint32_t p = blockRecord.blockStartIndex; p < blockRecord.blockStartIndex + blockRecord.blockSize; ++p) {
    if (queue) queue->fireMidiEvents(p);
  }
  // Smoothing runs once per block here, and once per frame in renderFrame.
  smoothParameters();
  return true;
}

bool PluginCore::renderBlock(BlockRecord& block) {
  // A synth clears the block's outputs, and an effect passes its input through unchanged.
  if (pluginType() == kSynthPlugin) {
    silenceBlockOutputs(block);
  } else {
    copyBlockInputsToOutputs(block);
  }
  return true;
}

bool PluginCore::silenceBlockOutputs(BlockRecord& block) {
  for (uint32_t p = block.blockStartIndex; p < block.blockStartIndex + block.blockSize; ++p) {
    for (uint32_t c = 0; c < block.numOutputChannels; ++c) block.outputs[c][p] = 0.0f;
  }
  return true;
}

bool PluginCore::copyBlockInputsToOutputs(BlockRecord& block) {
  for (uint32_t p = block.blockStartIndex; p < block.blockStartIndex + block.blockSize; ++p) {
    // Each output channel copies the input channel with the same index, frame by frame.
    for (uint32_t c = 0; c < block.numOutputChannels; ++c) block.outputs[c][p] = block.inputs[c][p];
  }
  return true;
}

// Editor changes need no extra handling, so this returns false.
bool PluginCore::onGuiParameterChanged(int32_t, double) { return false; }

bool PluginCore::handleMessage(MessageRecord&) { return false; }

// The pointer is ignored and the hook always reports success.
bool PluginCore::spareHook2(void*) { return true; }
