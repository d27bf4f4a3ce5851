/*
 * Tests the ring buffer behind the MIDI queue and the queue itself. A ring push returns nothing
 * until the ring is full; after that, each push returns the oldest item it evicted. The queue
 * holds 1024 events, logs one warning for each event it drops, and stops with a fatal message when
 * popped while empty. The last test pins the text form that the warning embeds.
 */
#include "midi/midi_queue.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"
#include "util/ring_buffer.hpp"

namespace tovek {
namespace {

using quorlin_dsp::log::Level;
using quorlin_dsp::testing::CaptureLog;
using quorlin_dsp::testing::fatal_message;
using quorlin_dsp::testing::LogRecord;

// Fields go in text-form order (message, channel, data1, data2, sample_offset), so event(1) prints
// data1 1 and sample_offset 2.
MidiEvent event(std::uint32_t n) { return {144, 0, n, 100, n * 2}; }

TEST(RingBuffer, FirstPushLandsAtTheTopIndex) {
  RingBuffer<MidiEvent, 1024> ring;
  // An empty optional means nothing was evicted. The first item goes into the last slot, 1023, not
  // slot 0.
  EXPECT_FALSE(ring.push(event(7)).has_value());
  EXPECT_EQ(ring.head, 1023u);
  EXPECT_EQ(ring.items[1023], event(7));
  EXPECT_EQ(ring.len(), 1u);
}

TEST(RingBuffer, PopsOldestFirstAndNoneWhenEmpty) {
  RingBuffer<int, 4> ring;
  for (int v : {1, 2, 3}) ring.push(v);
  EXPECT_EQ(ring.pop(), 1);
  EXPECT_EQ(ring.pop(), 2);
  // These pushes come after pops, so the ring has room for them. Order is still kept: 3 is popped
  // before 4 and 5.
  ring.push(4);
  ring.push(5);
  EXPECT_EQ(ring.pop(), 3);
  EXPECT_EQ(ring.pop(), 4);
  EXPECT_EQ(ring.pop(), 5);
  EXPECT_FALSE(ring.pop().has_value());
}

TEST(RingBuffer, FullPushEvictsTheOldest) {
  RingBuffer<int, 3> ring;
  for (int v : {1, 2, 3}) EXPECT_FALSE(ring.push(v).has_value());
  // The ring is full at three items, so pushing 4 returns the evicted 1 and the length stays 3.
  EXPECT_EQ(ring.push(4), 1);
  EXPECT_EQ(ring.len(), 3u);
  EXPECT_EQ(ring.pop(), 2);
}

TEST(MidiQueue, KeepsOrder) {
  MidiQueue queue;
  queue.push(event(1));
  queue.push(event(2));
  queue.push(event(3));
  EXPECT_EQ(queue.len(), 3u);
  EXPECT_EQ(queue.pop(), event(1));
  EXPECT_EQ(queue.pop(), event(2));
  EXPECT_EQ(queue.pop(), event(3));
  EXPECT_EQ(queue.len(), 0u);
}

TEST(MidiQueue, OverflowDropsTheOldestWithAWarning) {
  MidiQueue queue;
  CaptureLog log;
  // The queue holds 1024 events, so only the 1025th push overflows. It evicts event(1), which is
  // why exactly one warning is logged and it names data1 1 and sample_offset 2.
  for (std::uint32_t n = 1; n <= 1025; ++n) queue.push(event(n));
  ASSERT_EQ(log.records().size(), 1u);
  EXPECT_EQ(log.records()[0],
            (LogRecord{Level::Warn, "tovek::midi",
                       "midi queue is full; trashing message MidiEvent { message: 144, channel: 0, data1: 1, "
                       "data2: 100, sample_offset: 2 }"}));
  EXPECT_EQ(queue.len(), 1024u);
  // The survivors come out oldest first, from event(2) to event(1025).
  for (std::uint32_t n = 2; n <= 1025; ++n) ASSERT_EQ(queue.pop(), event(n));
}

TEST(MidiQueue, PopOfAnEmptyQueueStops) {
  MidiQueue queue;
  // This only checks that the pop ends in a fatal message, not what the message says.
  EXPECT_NE(fatal_message([&] { queue.pop(); }), "");
}

TEST(MidiEvent, TextForm) {
  EXPECT_EQ(text_form(MidiEvent{144, 0, 60, 100, 0}),
            "MidiEvent { message: 144, channel: 0, data1: 60, data2: 100, sample_offset: 0 }");
}

}  // namespace
}  // namespace tovek
