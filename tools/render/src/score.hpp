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
  std::vector<std::string> warnings;  // "line 3: ..." for each value or velocity held to its range
  // The sample after the last event (0 for an empty score), at most the largest sample number.
  std::uint64_t last_event_end() const;
};

struct ScoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ScoreError naming the line ("line 3: ...").
Score parse_score(std::string_view text, double sample_rate);

// The highest MIDI note and velocity: all a host can send the plug-in.
inline constexpr unsigned MIDI_MAX = 127;

// The note number a word names: "60", "C4" (= 60), "F#3", "Bb-1"; none when it names none.
// Numbers outside 0 to MIDI_MAX are given too ("200", "G10", "Cb-1" = -1), so that the score
// can refuse them by value.
std::optional<int> parse_note(std::string_view text);

// Why parse_time gave no time.
enum class TimeFault : std::uint8_t { Malformed, Negative, TooLate };

// "1.5" or "1.5s" in seconds, "22050smp" in samples; none when malformed, negative or past the
// last sample a score can name, and then `fault` says which.
std::optional<std::uint64_t> parse_time(std::string_view text, double sample_rate, TimeFault* fault = nullptr);

}  // namespace tovek::render
