#pragma once
// One candidate of the worst-case search: a sample rate, a patch, notes and parameter changes
// over a render of fixed length. Its score text replays it exactly through tovek-render.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/samplerates.h"
#include "score.hpp"
#include "tovek/engine.h"

namespace tovek::peak_search {

inline constexpr std::uint32_t PARAMS = TOVEK_ENGINE_PARAM_COUNT;
// The rates the plug-in takes.
inline constexpr auto MIN_RATE = static_cast<std::uint32_t>(kMinSampleRate);
inline constexpr auto MAX_RATE = static_cast<std::uint32_t>(kMaxSampleRate);

struct NoteEvent {
  std::uint64_t on = 0;
  std::uint64_t off = 0;  // at or past the end: held to the end
  std::uint8_t note = 60;
  std::uint8_t velocity = 127;
};

struct ParamChange {
  std::uint64_t at = 0;
  std::uint32_t index = 0;
  double value = 0.0;
};

struct SearchCase {
  std::uint32_t rate = 48000;
  std::uint64_t length = 4800;          // samples
  std::array<double, PARAMS> params{};  // set before the first sample
  std::vector<NoteEvent> notes;
  std::vector<ParamChange> changes;
};

// The patch first, then notes and changes in time order; at one sample, changes before notes.
std::vector<render::ScoreEvent> events_of(const SearchCase& c);

// Back from events in time order, as a score lists them: parameters at sample 0 before the
// first note form the patch (on the plug-in's start values), later ones are changes; each
// note-on runs to the next note-off of its note, or to the end.
SearchCase case_of(std::uint32_t rate, std::uint64_t length, const std::vector<render::ScoreEvent>& events);

// tovek-render's score: every time in samples and every value in full precision, so that
// `tovek-render -r RATE` plays the case sample for sample.
std::string score_text(const SearchCase& c);

// A parameter's values as the plug-in holds them: its range widened to its default, and
// whole numbers for whole-numbered parameters.
struct ParamRange {
  double low = 0.0;
  double high = 0.0;
  double initial = 0.0;  // the value the plug-in starts with
  bool whole = false;
};
const std::array<ParamRange, PARAMS>& param_ranges();

// What the search may vary.
struct SearchSpace {
  std::array<bool, PARAMS> fixed{};  // held at fixed_value, in the patch and in every change
  std::array<double, PARAMS> fixed_value{};
  int max_notes = 4;
  std::uint32_t min_rate = MIN_RATE;
  std::uint32_t max_rate = MAX_RATE;
  double min_seconds = 0.02;
  double max_seconds = 1.0;
  std::uint64_t max_samples = 400000;  // bounds one evaluation's cost at high rates
};

class CaseMaker {
 public:
  CaseMaker(const SearchSpace& space, std::uint64_t seed) : space_(space), rng_(seed) {}

  SearchCase random_case();
  // One to three small changes to c.
  SearchCase mutate(const SearchCase& c);

 private:
  double value(std::uint32_t index, double current);
  std::uint32_t rate(std::uint32_t current);
  std::uint64_t length(std::uint32_t rate);
  NoteEvent note(std::uint64_t length);
  ParamChange change(std::uint64_t length);
  void fit(SearchCase& c);  // events inside the render, fixed values in place
  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  std::uint64_t below(std::uint64_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::uint64_t>(0, n - 1)(rng_);
  }

  SearchSpace space_;
  std::mt19937_64 rng_;
};

}  // namespace tovek::peak_search
