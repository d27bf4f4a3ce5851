#pragma once
// Plays a case through tovek-render's own score player, and finds its loudest sample for the
// voices sounding then.
#include <cstdint>
#include <vector>

#include "search_case.hpp"

namespace tovek::peak_search {

struct Measure {
  double per_voice = 0.0;  // max over samples of |sample| / stacks sounding (at least 1)
  double peak = 0.0;       // max |sample|
  std::uint64_t at = 0;    // the sample of per_voice
  int voices = 0;          // stacks sounding there
  bool finite = true;
};

// `samples`, when given, receives every output sample.
Measure measure(const SearchCase& c, std::vector<float>* samples = nullptr);
// The same for events already in time order, as a score lists them.
Measure measure_events(std::uint32_t rate, std::uint64_t length, const std::vector<render::ScoreEvent>& events,
                       std::vector<float>* samples = nullptr);

}  // namespace tovek::peak_search
