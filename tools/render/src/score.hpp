#pragma once
// A text score: one event per line, times resolved to sample positions. See README.md.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovek::render {

struct ScoreEvent {
  enum class Kind : std::uint8_t { NoteOn, NoteOff, Param };
  std::uint64_t sample = 0;
  Kind kind = Kind::NoteOn;
  std::uint8_t note = 0;
  std::uint8_t velocity = 0;
  std::uint32_t param = 0;
  double value = 0.0;
  bool operator==(const ScoreEvent&) const = default;
};

struct Score {
  std::vector<ScoreEvent> events;     // in time order; equal times keep the file's order
  std::optional<std::uint64_t> end;   // the "end" line, when present
  std::vector<std::string> warnings;  // "line 3: ..." for each value held to its range
  // The sample after the last event (0 for an empty score), at most the largest sample number.
  std::uint64_t last_event_end() const;
};

struct ScoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ScoreError naming the line ("line 3: ...").
Score parse_score(std::string_view text, double sample_rate);

// "60", "C4" (= 60), "F#3", "Bb-1"; none when not a note 0 to 255. Notes above 127 are
// accepted on purpose so that scores can probe the engine's guard.
std::optional<std::uint8_t> parse_note(std::string_view text);

// "1.5" or "1.5s" in seconds, "22050smp" in samples; none when malformed or negative.
std::optional<std::uint64_t> parse_time(std::string_view text, double sample_rate);

}  // namespace tovek::render
