/*
 * Parses a text score into events sorted by sample. Each non-blank line holds a time, either
 * absolute or "+" relative to the previous line's time, given in seconds or as whole "smp"
 * samples, followed by one of the commands on, off, param or end. Faults throw ScoreError with the
 * line number, while values that are moved become warnings. An end line sets the length and is not
 * stored as an event. A final stable sort keeps lines at the same sample in their written order.
 */
#include "score.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "param_lookup.hpp"
#include "text_file.hpp"

namespace tovek::render {

namespace {

// Counting '\r' as a blank lets files with CRLF line ends parse.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words; "double quoted" words may hold blanks. A '#' that begins a word
// starts a comment; inside a word it is a sharp ("F#3").
std::vector<std::string> split_words(std::string_view line, std::size_t line_no) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_space(line[i])) {
      ++i;
      continue;
    }
    // '#' is seen here only at the start of a word, because the word loop below consumes it inside
    // a word: "F#3" stays one word, while "on # x" ends at the comment. A quote likewise opens a
    // quoted word only at the start of a word, and "" gives an empty word.
    if (line[i] == '#') break;
    if (line[i] == '"') {
      auto close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        throw ScoreError("line " + std::to_string(line_no) + ": unterminated quote");
      }
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    std::size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

template <typename T>
std::optional<T> parse_number(std::string_view s, bool* out_of_range = nullptr) {
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Set only when the whole text was a number too large or too small for T; "1e999x" counts as
  // malformed, not out of range.
  if (out_of_range) *out_of_range = ec == std::errc::result_out_of_range && end == s.data() + s.size();
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::uint64_t Score::last_event_end() const {
  if (events.empty()) return 0;
  const std::uint64_t last = events.back().sample;
  // The length must include the last event's sample, hence +1; at the largest value it stays put
  // instead of wrapping to 0.
  return last == std::numeric_limits<std::uint64_t>::max() ? last : last + 1;
}

std::optional<int> parse_note(std::string_view text) {
  // A plain integer is taken as a MIDI number as it stands, negatives included; the caller checks
  // the range.
  if (auto n = parse_number<int>(text)) return *n;
  if (text.empty()) return std::nullopt;
  // Indexed by letter - 'A', giving the semitone above C.
  static constexpr int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = steps[letter - 'A'];
  std::size_t i = 1;
  // Only a lowercase 'b' is a flat. "Bb3" gives 11 - 1 = 10 and (3 + 1)·12 + 10 = 58, and "Cb-1"
  // gives -1, which the caller refuses.
  if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
    semitone += text[i] == '#' ? 1 : -1;
    ++i;
  }
  // The octave must be the rest of the word, so "C" or "C4x" is no note.
  auto octave = parse_number<int>(text.substr(i));
  // Far enough past MIDI's octaves to be refused by value, near enough to stay an int.
  if (!octave || *octave < -1000 || *octave > 1000) return std::nullopt;
  return (*octave + 1) * 12 + semitone;  // C4 = 60
}

std::optional<std::uint64_t> parse_time(std::string_view text, double sample_rate, TimeFault* fault) {
  auto fails = [&](TimeFault why) -> std::optional<std::uint64_t> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  bool out_of_range = false;
  // Sample times are whole numbers: "1500smp" is sample 1500. An overflowing count is TooLate, and
  // a minus sign on a whole number, even one too large for int64, is Negative.
  if (text.ends_with("smp")) {
    text.remove_suffix(3);
    if (auto samples = parse_number<std::uint64_t>(text, &out_of_range)) return samples;
    if (out_of_range) return fails(TimeFault::TooLate);
    if (text.starts_with('-') && (parse_number<std::int64_t>(text, &out_of_range) || out_of_range)) {
      return fails(TimeFault::Negative);
    }
    return fails(TimeFault::Malformed);
  }
  // The trailing "s" is optional, so "0.5" and "0.5s" name the same time.
  if (text.ends_with("s")) text.remove_suffix(1);
  auto seconds = parse_number<double>(text, &out_of_range);
  if (!seconds && out_of_range) {
    // Past a double's range either way: too large a magnitude, or too small, which is 0.
    seconds = std::strtod(std::string(text).c_str(), nullptr);
  }
  if (!seconds) return fails(TimeFault::Malformed);
  // from_chars accepts "nan", which is refused here; "inf" passes and fails below as TooLate.
  if (std::isnan(*seconds)) return fails(TimeFault::Malformed);
  if (*seconds < 0.0) return fails(TimeFault::Negative);
  // 0.5 s at 48000 Hz gives 24000. The 1e15 bound keeps the cast well inside uint64 and also
  // refuses infinity.
  double samples = std::round(*seconds * sample_rate);
  if (!(samples < 1e15)) return fails(TimeFault::TooLate);
  return static_cast<std::uint64_t>(samples);
}

Score parse_score(std::string_view text, double sample_rate) {
  Score score;
  // Editors that write a byte order mark put it before the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::uint64_t previous = 0;
  std::size_t line_no = 0;
  while (!text.empty()) {
    ++line_no;
    auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline is still parsed.
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

    auto words = split_words(line, line_no);
    // Blank and comment-only lines are skipped but still counted, so reported line numbers match
    // the file.
    if (words.empty()) continue;
    auto fail = [&](const std::string& what) -> ScoreError {
      return ScoreError("line " + std::to_string(line_no) + ": " + what);
    };

    // The plug-in drops notes past MIDI's range; a score that names one is wrong.
    auto midi_note = [&](const std::string& word) -> std::uint8_t {
      auto note = parse_note(word);
      if (!note) throw fail("bad note \"" + visible(word) + "\"");
      if (*note < 0 || *note > static_cast<int>(MIDI_MAX)) {
        // The computed number is added only when it differs from the word: "200" is reported as it
        // stands, and "C20" as "C20 (252)".
        const std::string value = word == std::to_string(*note) ? word : word + " (" + std::to_string(*note) + ")";
        throw fail("note " + value + " lies outside 0 to " + std::to_string(MIDI_MAX));
      }
      return static_cast<std::uint8_t>(*note);
    };

    std::string_view when = words[0];
    bool relative = when.starts_with('+');
    if (relative) when.remove_prefix(1);
    TimeFault fault = TimeFault::Malformed;
    auto t = parse_time(when, sample_rate, &fault);
    const std::string past_the_last = "time \"" + visible(words[0]) + "\" lies past the last sample a score can name";
    if (!t && fault == TimeFault::Negative) throw fail("time \"" + visible(words[0]) + "\" is negative");
    if (!t && fault == TimeFault::TooLate) throw fail(past_the_last);
    if (!t) throw fail("bad time \"" + visible(words[0]) + "\"");
    // A wrapped sum would put this event before the line it follows.
    if (relative && *t > std::numeric_limits<std::uint64_t>::max() - previous) throw fail(past_the_last);
    std::uint64_t sample = relative ? previous + *t : *t;
    previous = sample;

    if (words.size() < 2) throw fail("missing command after the time");
    const std::string& command = words[1];
    ScoreEvent event;
    event.sample = sample;
    if (command == "on") {
      if (words.size() < 3 || words.size() > 4) throw fail("expected: <time> on <note> [velocity]");
      const std::uint8_t note = midi_note(words[2]);
      // A note without a velocity plays at 100.
      std::uint8_t velocity = 100;
      if (words.size() == 4) {
        // Parsed as unsigned, so "-1" or a number past unsigned's range is refused as a bad
        // velocity instead of being held.
        auto v = parse_number<unsigned>(words[3]);
        if (!v) throw fail("bad velocity \"" + visible(words[3]) + "\"");
        // A host's velocity ends at 127, and the plug-in holds every velocity to it.
        if (*v > MIDI_MAX) {
          score.warnings.push_back("line " + std::to_string(line_no) + ": velocity " + std::to_string(*v) +
                                   " lies outside 0 to " + std::to_string(MIDI_MAX) + "; " + std::to_string(MIDI_MAX) +
                                   " is used");
          *v = MIDI_MAX;
        }
        velocity = static_cast<std::uint8_t>(*v);
      }
      event.kind = ScoreEvent::Kind::NoteOn;
      event.note = note;
      event.velocity = velocity;
    } else if (command == "off") {
      if (words.size() != 3) throw fail("expected: <time> off <note>");
      event.kind = ScoreEvent::Kind::NoteOff;
      event.note = midi_note(words[2]);
    } else if (command == "param") {
      if (words.size() != 4) throw fail("expected: <time> param <index or \"name\"> <value>");
      auto found = find_param(words[2]);
      if (!found.index) throw fail(found.error);
      auto value = parse_param_value(*found.index, words[3]);
      if (!value.error.empty()) throw fail(value.error);
      if (!value.value) throw fail("bad value \"" + visible(words[3]) + "\"");
      HeldValue held = hold_in_range(*found.index, *value.value);
      if (!held.warning.empty()) score.warnings.push_back("line " + std::to_string(line_no) + ": " + held.warning);
      event.kind = ScoreEvent::Kind::Param;
      event.param = *found.index;
      event.value = held.value;
    } else if (command == "end") {
      if (words.size() != 2) throw fail("expected: <time> end");
      // With several end lines, the last one in the file sets the length.
      score.end = sample;
      continue;
    } else {
      throw fail("unknown command \"" + visible(command) + "\"");
    }
    score.events.push_back(event);
  }
  // Absolute times may go backwards in the file. The stable sort orders events by sample while
  // keeping same-sample lines in file order, which ScorePlayer relies on for note order and for
  // the last value of each parameter.
  std::stable_sort(score.events.begin(), score.events.end(),
                   [](const ScoreEvent& a, const ScoreEvent& b) { return a.sample < b.sample; });
  return score;
}

}  // namespace tovek::render
