// The plug-in's core on the kit: owns the engine, describes the plug-in, builds the parameter
// list from the engine's table, renders frame by frame and forwards notes and values.
#pragma once

#include "synthmailbox.h"
#include "voicecountsinforce.h"

#include "kit/controlids.h"
#include "kit/wrappedcore.h"
#include "tovek/engine.h"

#include <atomic>
#include <cstdint>

// Only control ids below this reach the engine; table entry 72 is a host parameter only.
constexpr int32_t synthParamLimit = TOVEK_ENGINE_PARAM_COUNT;

class PluginCore : public WrappedCore {
 public:
  PluginCore();
  ~PluginCore() override;

  bool renderFrame(FrameRecord& frame) override;
  bool updateParameter(int32_t controlID, double actualValue, ParamUpdateRecord& record) override;
  bool updateParameterNormalized(int32_t controlID, double normalizedValue, ParamUpdateRecord& record) override;
  bool afterParameterUpdate(int32_t controlID, double actualValue, ParamUpdateRecord& record) override;
  bool beforeBuffer() override;
  bool afterBuffer() override;
  bool reset(ResetRecord& record) override;
  bool initialize(InitRecord& record) override;
  bool prepareBlock(IMidiEventQueue* queue) override;
  bool renderBlock(BlockRecord& block) override;
  bool onGuiParameterChanged(int32_t controlID, double actualValue) override;
  bool handleMessage(MessageRecord& message) override;
  bool spareHook2(void* data) override;
  bool handleMidiEvent(MidiEventRecord& event) override;

  bool fillDescriptor();
  bool buildParameters();
  int32_t addTableParameter(int32_t tableIndex, const ParamInfo& info);
  bool buildPresets();
  bool pushToSynth(int32_t controlID, double actualValue) override;
  bool silenceBlockOutputs(BlockRecord& block);
  bool copyBlockInputsToOutputs(BlockRecord& block);

  // The audio thread brackets each process call with these. Engine calls made on the main
  // thread meanwhile are posted and reach the engine at the start of the next call.
  bool beginProcess(bool& bypassed) override;
  void endProcess() override;
  // A state loaded on the main thread reaches the engine whole, at the start of one process
  // call, before that call's host parameter changes; a voice count equal to the one in force is
  // still not passed on.
  void beginParameterBatch() override;
  void endParameterBatch(bool bypassed) override;

 private:
  // Sends a value to the engine now (audio thread) or through the mailbox (main thread).
  void forwardToSynth(int32_t controlID, double actualValue);
  // Audio thread, or a lifecycle call while nothing is processed.
  void setSynthParam(int32_t controlID, double actualValue, bool skipRepeat);

  SynthHandle synthHandle = nullptr;
  SynthMailbox mailbox;
  // The thread inside a process call (tovek::platform::current_thread_id), 0 outside one.
  std::atomic<std::uintptr_t> processThread{0};
  // Max poly and unison as last sent: a value that a host repeats every block is sent once.
  VoiceCountsInForce voiceCounts;
};
