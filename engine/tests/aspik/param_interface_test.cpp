/*
 * Tests the parameter-table queries exposed in C. The table has 73 entries, at indexes 0 through
 * 72. param_is_enabled and param_help_text answer false and "" above the table, while param_info
 * stops with an index message there. Each returned info carries its own units text, which the
 * caller frees.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_support.hpp"
#include "tovek/engine.h"

namespace {

using quorlin_dsp::testing::fatal_message;

TEST(ParamInterface, EnabledExactlyForTheTableIndexes) {
  // 0..72 inclusive is 73 entries; the largest uint32 checks that no wraparound makes a huge index
  // valid.
  for (uint32_t i = 0; i <= 72; ++i) EXPECT_TRUE(param_is_enabled(i)) << i;
  EXPECT_FALSE(param_is_enabled(73));
  EXPECT_FALSE(param_is_enabled(4294967295u));
}

TEST(ParamInterface, HelpTextAboveTheTableIsEmpty) {
  EXPECT_STREQ(param_help_text(72), "todo: we'll add this in an update");
  // Above the table the text is an empty string, not null.
  EXPECT_STREQ(param_help_text(73), "");
  EXPECT_STREQ(param_help_text(4294967295u), "");
}

struct InfoCase {
  uint32_t index;
  const char* name;
  const char* units;
  uint32_t control_id, discrete, taper;
  double min, max, def;
};

TEST(ParamInterface, InfoDescribesTheEntry) {
  // The control id need not equal the index: entry 72 carries 73.
  const InfoCase cases[] = {
      {0, "max poly", "", 0, 1, 0, 1.0, 16.0, 6.0},
      {5, "master octave", "", 5, 1, 0, -1.0, 1.0, 0.0},
      {9, "glide mode: from silence", "", 9, 1, 0, 0.0, 1.0, 1.0},
      {40, "lpf cutoff", "Hz", 40, 0, 1, 0.0, 16000.0, 16000.0},
      {50, "env0 release", "s", 50, 0, 1, 0.001, 10.0, 0.0},
      {72, "lpf env invert", "", 73, 1, 0, 0.0, 1.0, 0.0},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParamInfo info = param_info(nullptr, c.index);
    EXPECT_STREQ(info.name, c.name);
    ASSERT_NE(info.units, nullptr);
    EXPECT_STREQ(info.units, c.units);
    EXPECT_EQ(info.control_id, c.control_id);
    EXPECT_EQ(info.discrete, c.discrete);
    EXPECT_EQ(info.taper, c.taper);
    EXPECT_EQ(info.min, c.min);
    EXPECT_EQ(info.max, c.max);
    EXPECT_EQ(info.default_value, c.def);
    EXPECT_EQ(info.initial_value, c.def);
    // Freed in every case because param_info hands out a fresh units string.
    free_c_string(info.units);
  }
}

// Two calls give distinct pointers, and freeing one leaves the other readable.
TEST(ParamInterface, EachInfoOwnsItsUnitText) {
  ParamInfo a = param_info(nullptr, 8);
  ParamInfo b = param_info(nullptr, 8);
  EXPECT_NE(a.units, b.units);
  EXPECT_STREQ(a.units, "s");
  free_c_string(a.units);
  EXPECT_STREQ(b.units, "s");
  free_c_string(b.units);
}

// fatal_message runs the lambda and returns the text of the stop it raises.
TEST(ParamInterface, InfoAboveTheTableStops) {
  EXPECT_EQ(fatal_message([] { (void)param_info(nullptr, 73); }),
            "index out of bounds: the len is 73 but the index is 73");
  EXPECT_EQ(fatal_message([] { (void)param_info(nullptr, 4294967295u); }),
            "index out of bounds: the len is 73 but the index is 4294967295");
}

TEST(FreeCString, NullIsIgnored) { free_c_string(nullptr); }

}  // namespace
