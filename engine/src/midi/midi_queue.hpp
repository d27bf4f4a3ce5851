#pragma once
// A bounded FIFO of MIDI events. When full, a new event overwrites the oldest one, which is
// named in a Warn record. Notes do not pass through it: they reach the pool directly.
#include <cstdint>
#include <memory>
#include <string>

#include "util/ring_buffer.hpp"

namespace tovek {

struct MidiEvent {
  std::uint32_t message = 0;
  std::uint32_t channel = 0;
  std::uint32_t data1 = 0;
  std::uint32_t data2 = 0;
  std::uint32_t sample_offset = 0;

  bool operator==(const MidiEvent&) const = default;
};

std::string text_form(const MidiEvent& event);

class MidiQueue {
 public:
  static constexpr std::uint64_t CAPACITY = 1024;

  // The ring lives in its own zeroed heap block: at 20 KiB it is too big for an audio
  // thread's stack.
  MidiQueue();

  void push(const MidiEvent& event);
  // Precondition: len() > 0; an empty queue is a fatal stop.
  MidiEvent pop();
  std::uint32_t len() const;

 private:
  std::unique_ptr<RingBuffer<MidiEvent, CAPACITY>> ring_;
};

}  // namespace tovek
