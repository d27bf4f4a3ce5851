// The kit's VST 3 wrapper: one object that is the host's audio processor and edit controller,
// owning the plug-in core from the host's initialise call to its terminate call.
#pragma once

#include "kit/bypassfade.h"
#include "kit/connectors.h"
#include "kit/pluginstructures.h"
#include "kit/vstmidieventqueue.h"
#include "kit/wrappedcore.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "vst3_glue/vstsinglecomponenteffect.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class VST3Plugin : public Steinberg::Vst::SingleComponentEffect, public Steinberg::Vst::IMidiMapping {
 public:
  // Host parameter ids the kit adds after the plug-in's own list.
  static constexpr Steinberg::Vst::ParamID kBypassId = 0x20000;
  static constexpr Steinberg::Vst::ParamID kMidiControllerBaseId = 1000;  // controllers 0 to 127
  static constexpr Steinberg::Vst::ParamID kMidiAftertouchId = 1128;
  static constexpr Steinberg::Vst::ParamID kMidiPitchBendId = 1129;

  VST3Plugin();
  ~VST3Plugin() override;

  // IPluginBase
  Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API terminate() SMTG_OVERRIDE;

  // IAudioProcessor
  Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
  Steinberg::uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE;
  Steinberg::uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE;

  // IComponent (and the controller's own state, which is the same)
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) SMTG_OVERRIDE;

  // IEditController; setComponentState and createView are defined by the plug-in.
  Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) SMTG_OVERRIDE;
  Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID tag,
                                                   Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) SMTG_OVERRIDE;

  // IMidiMapping
  Steinberg::tresult PLUGIN_API getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                            Steinberg::Vst::CtrlNumber midiControllerNumber,
                                                            Steinberg::Vst::ParamID& id) SMTG_OVERRIDE;

  // The plug-in's handlers of host parameter changes and of the controller state, defined by
  // the plug-in.
  bool applyHostParameterChanges(Steinberg::Vst::ProcessData& data);
  Steinberg::tresult setParameterFromState(int32_t controlID, double actualValue);
  void queueMidiControllerRecord(Steinberg::Vst::ParamID id, double normalizedValue);

  WrappedCore* getPluginCore() const { return pluginCore; }
  IGUIPluginConnector* getGuiPluginConnector() const { return guiPluginConnector.get(); }
  IPluginHostConnector* getPluginHostConnector() const { return pluginHostConnector.get(); }
  bool getBypass() const { return bypassFlag.load(std::memory_order_relaxed); }
  // The editors alive on this plug-in, told at terminate; each adds itself when made and
  // removes itself when it goes.
  void addEditor(IWrapperEditor* editor);
  void removeEditor(IWrapperEditor* editor);

  OBJ_METHODS(VST3Plugin, SingleComponentEffect)
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
  REFCOUNT_METHODS(SingleComponentEffect)

 protected:
  void registerHostParameters();
  bool resetCore();
  uint32_t outputChannelFormat();
  // The one reader of the component state, for setState and setComponentState. The whole
  // stream is read first; only when it holds every value and the bypass flag does each value,
  // made safe for its parameter, go to takeValue in list order, and then the flag is taken.
  // A stream that ends early changes nothing and is refused.
  Steinberg::tresult readComponentState(Steinberg::IBStream* state,
                                        const std::function<void(PluginParameter&, double)>& takeValue);

  WrappedCore* pluginCore = nullptr;
  std::unique_ptr<GUIPluginConnector> guiPluginConnector;
  std::unique_ptr<PluginHostConnector> pluginHostConnector;
  std::vector<IWrapperEditor*> editors;
  VSTMIDIEventQueue midiEventQueue;
  // Written by the audio thread (automation) and the main thread (state); what the state and
  // the host see.
  std::atomic<bool> bypassFlag{false};
  // Audio thread, and activation while nothing is processed: the bypass state the blocks play,
  // a loaded state's taken at the start of a block with its values, then the block's automation.
  bool blockBypass = false;
  BypassFade bypassFade;
};
