// The block's MIDI records: controller records made from host parameters (fired first, at
// frame 0) and the host's note events, read straight from the host's event list so that
// nothing is copied or allocated on the audio thread.
#pragma once

#include "kit/midieventhandler.h"
#include "kit/pluginstructures.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <array>
#include <cstdint>

class VSTMIDIEventQueue : public IMidiEventQueue {
 public:
  static constexpr uint32_t kMaxControllerRecords = 256;

  void setHandler(IMidiEventHandler* target) { handler = target; }

  void clearControllerRecords() {
    controllerCount = 0;
    controllersFired = false;
  }
  // False when the list is full; the record is then dropped.
  bool addControllerRecord(const MidiEventRecord& record);

  // Starts a block of numSamples frames. Events that lie outside the block are moved to its
  // nearest frame, so a note-off is never lost.
  void beginBlock(Steinberg::Vst::IEventList* events, int32_t numSamples);
  // Fires everything not yet fired: the rest of a block, or all of a 0-sample block.
  void fireRemaining();

  uint32_t getEventCount() override;
  bool fireMidiEvents(uint32_t frameIndex) override;

 private:
  bool readEvent(int32_t index, MidiEventRecord& record, uint32_t& frame);
  void fireControllers();

  IMidiEventHandler* handler = nullptr;
  Steinberg::Vst::IEventList* hostEvents = nullptr;
  int32_t hostEventCount = 0;
  int32_t nextHostEvent = 0;
  uint32_t lastFrame = 0;
  std::array<MidiEventRecord, kMaxControllerRecords> controllers{};
  uint32_t controllerCount = 0;
  bool controllersFired = false;
};
