#include "kit/vstmidieventqueue.h"

#include <bit>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A host velocity of 0 to 1 as 0 to 127, rounded to the nearest whole velocity: a host sends MIDI
// velocity k as the float nearest k / 127, which for many k lies just below it, so that
// truncating would play k - 1. Anything outside 0 to 1 is held to that range.
uint32_t velocity127(float velocity) {
  const double scaled = static_cast<double>(velocity) * 127.0;
  if (!(scaled > 0.0)) return 0;  // NaN too
  return scaled >= 127.0 ? 127u : static_cast<uint32_t>(scaled + 0.5);
}

bool validPitch(int16 pitch) { return pitch >= 0 && pitch <= 127; }

// Read from the bits: the process call treats subnormal numbers as 0, and the smallest velocity
// above 0 is still a note.
bool isZero(float velocity) { return (std::bit_cast<uint32_t>(velocity) & 0x7FFFFFFFu) == 0; }

}  // namespace

bool VSTMIDIEventQueue::addControllerRecord(const MidiEventRecord& record) {
  if (controllerCount >= kMaxControllerRecords) return false;
  controllers[controllerCount++] = record;
  return true;
}

void VSTMIDIEventQueue::beginBlock(IEventList* events, int32_t numSamples) {
  hostEvents = events;
  hostEventCount = events ? events->getEventCount() : 0;
  nextHostEvent = 0;
  lastFrame = numSamples > 0 ? static_cast<uint32_t>(numSamples - 1) : 0;
}

uint32_t VSTMIDIEventQueue::getEventCount() {
  return controllerCount + static_cast<uint32_t>(hostEventCount > 0 ? hostEventCount : 0);
}

bool VSTMIDIEventQueue::readEvent(int32_t index, MidiEventRecord& record, uint32_t& frame) {
  Event event{};
  if (hostEvents->getEvent(index, event) != kResultOk) return false;
  frame = event.sampleOffset <= 0 ? 0u : static_cast<uint32_t>(event.sampleOffset);
  if (frame > lastFrame) frame = lastFrame;
  record.sampleOffset = frame;
  switch (event.type) {
    case Event::kNoteOnEvent:
      if (!validPitch(event.noteOn.pitch)) return false;
      // MIDI's note-off as a keyboard sends it, passed on as it came by some hosts. Only a
      // velocity of exactly 0 ends the note: one that merely rounds to 0 is a very soft note.
      record.status = isZero(event.noteOn.velocity) ? 0x80 : 0x90;
      record.channel = static_cast<uint32_t>(event.noteOn.channel);
      record.data1 = static_cast<uint32_t>(event.noteOn.pitch);
      record.data2 = velocity127(event.noteOn.velocity);
      return true;
    case Event::kNoteOffEvent:
      if (!validPitch(event.noteOff.pitch)) return false;
      record.status = 0x80;
      record.channel = static_cast<uint32_t>(event.noteOff.channel);
      record.data1 = static_cast<uint32_t>(event.noteOff.pitch);
      record.data2 = velocity127(event.noteOff.velocity);
      return true;
    case Event::kPolyPressureEvent:
      if (!validPitch(event.polyPressure.pitch)) return false;
      record.status = 0xA0;
      record.channel = static_cast<uint32_t>(event.polyPressure.channel);
      record.data1 = static_cast<uint32_t>(event.polyPressure.pitch);
      record.data2 = velocity127(event.polyPressure.pressure);
      return true;
    default: return false;
  }
}

void VSTMIDIEventQueue::fireControllers() {
  if (controllersFired) return;
  controllersFired = true;
  for (uint32_t i = 0; i < controllerCount; ++i) {
    MidiEventRecord record = controllers[i];
    if (handler) handler->handleMidiEvent(record);
  }
}

bool VSTMIDIEventQueue::fireMidiEvents(uint32_t frameIndex) {
  fireControllers();
  // Hosts give events in time order; one out of order waits for the frame of its predecessor.
  while (nextHostEvent < hostEventCount) {
    MidiEventRecord record;
    uint32_t frame = 0;
    const bool usable = readEvent(nextHostEvent, record, frame);
    if (usable && frame > frameIndex) break;
    ++nextHostEvent;
    if (usable && handler) handler->handleMidiEvent(record);
  }
  return true;
}

void VSTMIDIEventQueue::fireRemaining() {
  fireControllers();
  while (nextHostEvent < hostEventCount) {
    MidiEventRecord record;
    uint32_t frame = 0;
    const bool usable = readEvent(nextHostEvent++, record, frame);
    if (usable && handler) handler->handleMidiEvent(record);
  }
  hostEvents = nullptr;
  hostEventCount = 0;
  nextHostEvent = 0;
}
