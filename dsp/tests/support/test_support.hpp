#pragma once
// Helpers for tests: catching fatal stops as exceptions and capturing log records.
#include <stdexcept>
#include <string>
#include <vector>

#include "quorlin_dsp/util/fatal.hpp"
#include "quorlin_dsp/util/log.hpp"

namespace quorlin_dsp::testing {

struct FatalStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// While alive, a fatal stop throws FatalStop carrying the exact message.
class CatchFatal {
 public:
  CatchFatal() : previous_(set_fatal_handler([](const std::string& m) { throw FatalStop(m); })) {}
  ~CatchFatal() { set_fatal_handler(previous_); }
  CatchFatal(const CatchFatal&) = delete;
  CatchFatal& operator=(const CatchFatal&) = delete;

 private:
  FatalHandler previous_;
};

// Returns the message of the fatal stop that running f raises, or "" when none.
template <typename F>
std::string fatal_message(F&& f) {
  CatchFatal guard;
  try {
    f();
  } catch (const FatalStop& stop) {
    return stop.what();
  }
  return {};
}

struct LogRecord {
  log::Level level;
  std::string target;
  std::string text;
  bool operator==(const LogRecord&) const = default;
};

// While alive, every record up to Trace is collected.
class CaptureLog {
 public:
  CaptureLog() { log::set_sink(&CaptureLog::sink, this, log::Level::Trace); }
  ~CaptureLog() { log::set_sink(nullptr, nullptr, log::Level::Off); }
  CaptureLog(const CaptureLog&) = delete;
  CaptureLog& operator=(const CaptureLog&) = delete;

  const std::vector<LogRecord>& records() const { return records_; }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& r : records_) out.push_back(r.text);
    return out;
  }
  void clear() { records_.clear(); }

 private:
  static void sink(void* self, log::Level level, std::string_view target, std::string_view text) {
    static_cast<CaptureLog*>(self)->records_.push_back({level, std::string(target), std::string(text)});
  }
  std::vector<LogRecord> records_;
};

}  // namespace quorlin_dsp::testing
