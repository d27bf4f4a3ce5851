/*
 * The queue keeps its events in a heap-held ring buffer. push writes through to the ring and logs
 * a Warn with the text form of any event the ring hands back as evicted. pop takes the oldest
 * event and stops fatally when none is left, and len reports how many events are queued.
 */
#include "midi/midi_queue.hpp"

#include "quorlin_dsp/util/fatal.hpp"
#include "quorlin_dsp/util/log.hpp"

namespace tovek {

std::string text_form(const MidiEvent& e) {
  return quorlin_dsp::text::concat("MidiEvent { message: ", e.message, ", channel: ", e.channel, ", data1: ", e.data1,
                                   ", data2: ", e.data2, ", sample_offset: ", e.sample_offset, " }");
}

MidiQueue::MidiQueue() : ring_(std::make_unique<RingBuffer<MidiEvent, CAPACITY>>()) {}

void MidiQueue::push(const MidiEvent& event) {
  if (auto evicted = ring_->push(event)) {
    QDSP_WARN("tovek::midi", "midi queue is full; trashing message ", *evicted);
  }
}

MidiEvent MidiQueue::pop() {
  auto event = ring_->pop();
  if (!event) quorlin_dsp::fatal_not_implemented("pop from an empty midi queue");
  return *event;
}

std::uint32_t MidiQueue::len() const { return static_cast<std::uint32_t>(ring_->len()); }

}  // namespace tovek
