/*
 * Tests the fixed-capacity Stack: swap_remove fills the gap with the last entry, position searches
 * only below len, clear resets len without erasing storage, and overrunning capacity or len stops
 * with an index-out-of-bounds message.
 */
#include "util/stack.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace tovek {
namespace {

using quorlin_dsp::testing::fatal_message;

// Defaulted operator== compares both fields, so EXPECT_EQ can check whole slots.
struct Entry {
  std::uint8_t note = 0;
  std::uint8_t vel = 0;
  bool operator==(const Entry&) const = default;
};

TEST(FixedStack, SwapRemoveMovesTheLastEntryIntoTheGap) {
  Stack<Entry, 4> s;
  s.push({10, 1});
  s.push({11, 2});
  s.push({12, 3});
  // Removing index 0 of three copies entry 2 into slot 0 and shrinks len to 2; slot 2 keeps its
  // old bytes.
  s.swap_remove(0);
  EXPECT_EQ(s.len, 2);
  EXPECT_EQ(s.items[0], (Entry{12, 3}));
  EXPECT_EQ(s.items[1], (Entry{11, 2}));
  EXPECT_EQ(s.items[2], (Entry{10, 1}));  // the removed entry lies just past the end
  EXPECT_EQ(s.pop(), (Entry{11, 2}));
}

TEST(FixedStack, PositionFindsTheLowestIndexInUse) {
  Stack<Entry, 4> s;
  s.push({10, 1});
  s.push({11, 2});
  s.push({11, 3});
  EXPECT_EQ(s.position(11), 1u);
  EXPECT_FALSE(s.position(9).has_value());
  s.pop();
  s.pop();
  EXPECT_FALSE(s.position(11).has_value());  // entries past len do not count
}

TEST(FixedStack, ClearKeepsEntries) {
  Stack<Entry, 2> s;
  s.push({5, 5});
  s.clear();
  EXPECT_EQ(s.len, 0);
  EXPECT_EQ(s.items[0], (Entry{5, 5}));
  EXPECT_FALSE(s.pop().has_value());
}

TEST(FixedStack, BreakingACapacityStops) {
  Stack<Entry, 2> s;
  s.push({});
  s.push({});
  EXPECT_TRUE(s.is_full());
  // With capacity 2 and len 2, a third push would write index 2, and the message reports it
  // against len 2.
  EXPECT_EQ(fatal_message([&] { s.push({}); }), "index out of bounds: the len is 2 but the index is 2");

  Stack<Entry, 3> t;
  t.push({});
  // Capacity 3 leaves a slot at index 1, yet swap_remove checks against len 1 and stops.
  EXPECT_EQ(fatal_message([&] { t.swap_remove(1); }), "index out of bounds: the len is 1 but the index is 1");
}

}  // namespace
}  // namespace tovek
