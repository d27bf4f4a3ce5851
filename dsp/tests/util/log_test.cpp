/*
 * Checks that logging is off by default and leaves its arguments unformatted while off. It also
 * checks that a capturing sink receives each record's level, target and concatenated text.
 */
#include "quorlin_dsp/util/log.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {

using quorlin_dsp::log::Level;

struct Counted {
  int* formats;
};
// Counts each time the logger asks for this argument's text, so a skipped record shows as zero
// formats.
std::string text_form(const Counted& c) {
  ++*c.formats;
  return "counted";
}

TEST(Log, OffByDefaultAndFormatsNothing) {
  int formats = 0;
  EXPECT_FALSE(quorlin_dsp::log::enabled(Level::Warn));
  QDSP_INFO("tovek::test", "value ", Counted{&formats});
  EXPECT_EQ(formats, 0);
}

TEST(Log, CaptureReceivesLevelTargetAndText) {
  quorlin_dsp::testing::CaptureLog capture;
  // The text pieces are joined in order, and the integer prints without padding.
  QDSP_INFO("tovek::test", "holding note ", 60);
  QDSP_WARN("tovek::midi", "full");
  ASSERT_EQ(capture.records().size(), 2u);
  EXPECT_EQ(capture.records()[0], (quorlin_dsp::testing::LogRecord{Level::Info, "tovek::test", "holding note 60"}));
  EXPECT_EQ(capture.records()[1].level, Level::Warn);
}

}  // namespace
