/*
 * Checks the two fatal message forms. It also checks that the default handler, which is in place
 * outside a fatal_message guard, writes the message and aborts the process.
 */
#include "quorlin_dsp/util/fatal.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {

using quorlin_dsp::testing::fatal_message;

TEST(Fatal, MessagesHaveTheirTwoForms) {
  EXPECT_EQ(fatal_message([] { quorlin_dsp::fatal_not_implemented("WaveShape index > 3"); }),
            "not implemented: WaveShape index > 3");
  // The index prints as its full unsigned decimal value.
  EXPECT_EQ(fatal_message([] { quorlin_dsp::fatal_index_out_of_bounds(73, 4294967295u); }),
            "index out of bounds: the len is 73 but the index is 4294967295");
}

TEST(FatalDeathTest, DefaultHandlerWritesTheMessageAndAborts) {
  EXPECT_DEATH(quorlin_dsp::fatal_index_out_of_bounds(2, 5), "index out of bounds: the len is 2 but the index is 5");
}

}  // namespace
