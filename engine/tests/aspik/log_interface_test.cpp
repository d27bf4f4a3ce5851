/*
 * Tests the C logging entry points. log_ffi_message quotes its text and escapes bytes, while
 * log_int and log_float write "int value:" and "float value:" records. Every record is Info under
 * target "tovek::aspik". A null message writes nothing, and calls made with no capture attached
 * simply return.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_support.hpp"
#include "tovek/engine.h"

namespace {

using quorlin_dsp::log::Level;
using quorlin_dsp::testing::CaptureLog;
using quorlin_dsp::testing::LogRecord;

TEST(LogInterface, FfiMessageQuotesAndEscapesBytes) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Backslash, both quotes, tab, CR and LF get letter escapes; other control bytes and every byte
  // of a multi-byte sequence become lowercase \x hex.
  const Case cases[] = {
      {"core init", "FFI msg: \"core init\""},
      {"", "FFI msg: \"\""},
      {"a\tb\rc\nd", "FFI msg: \"a\\tb\\rc\\nd\""},
      {"back\\slash 'single' \"double\"", "FFI msg: \"back\\\\slash \\'single\\' \\\"double\\\"\""},
      {"\x01\x1f\x7f", "FFI msg: \"\\x01\\x1f\\x7f\""},
      {"caf\xC3\xA9 1\xE2\x80\x93"
       "2",
       "FFI msg: \"caf\\xc3\\xa9 1\\xe2\\x80\\x932\""},
      {" ~", "FFI msg: \" ~\""},
  };
  CaptureLog log;
  for (const Case& c : cases) {
    // Cleared per case so each comparison sees one record.
    log.clear();
    log_ffi_message(c.in);
    EXPECT_EQ(log.records(), (std::vector<LogRecord>{{Level::Info, "tovek::aspik", c.out}}));
  }
}

TEST(LogInterface, NumbersEndTheRecord) {
  CaptureLog log;
  log_int(-42);
  log_int(2147483647);
  log_float(1.0f);
  // Printed as "0.1", the shortest text for the float, not the widened double's long digits.
  log_float(0.1f);
  log_float(44100.0f);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"int value: -42", "int value: 2147483647", "float value: 1",
                                                   "float value: 0.1", "float value: 44100"}));
  for (const LogRecord& r : log.records()) {
    EXPECT_EQ(r.level, Level::Info);
    EXPECT_EQ(r.target, "tovek::aspik");
  }
}

TEST(LogInterface, NullMessageWritesNothing) {
  CaptureLog log;
  log_ffi_message(nullptr);
  EXPECT_TRUE(log.records().empty());
}

TEST(LogInterface, NothingIsWrittenWhileLoggingIsOff) {
  // No sink attached: the calls must simply return.
  log_ffi_message("destroying kernel");
  log_int(1);
  log_float(NAN);
}

}  // namespace
