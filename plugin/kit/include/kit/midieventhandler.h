#pragma once

#include "kit/pluginstructures.h"

// Receives the MIDI records the event queue fires.
class IMidiEventHandler {
 public:
  virtual ~IMidiEventHandler() = default;
  virtual bool handleMidiEvent(MidiEventRecord& event) = 0;
};
