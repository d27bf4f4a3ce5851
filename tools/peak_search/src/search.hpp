#pragma once
// The worst-case search: hill-climbs from random cases, on several threads, each climb
// keeping a change that makes the loudest sample per sounding voice at least as loud, and
// starting afresh once it has stopped rising.
#include <cstdint>
#include <functional>
#include <vector>

#include "measure.hpp"
#include "search_case.hpp"

namespace tovek::peak_search {

struct Found {
  SearchCase c;
  Measure m;
};

struct SearchOptions {
  SearchSpace space;
  unsigned threads = 1;
  std::uint64_t seed = 1;
  double seconds = 60.0;
  std::uint64_t evaluations = 0;  // stop after this many as well, when not 0
  int patience = 300;             // tries without a rise before a climb starts afresh
  std::size_t keep = 5;           // climbs' best cases kept
  // Called under a lock with each new overall best.
  std::function<void(const Found&, std::uint64_t evaluations, double seconds)> on_best;
};

// The rates in three bands, each with its own best.
inline constexpr int BANDS = 3;
int band_of(std::uint32_t rate);  // up to 48 kHz, up to 192 kHz, above
const char* band_name(int band);

struct SearchResult {
  std::vector<Found> best;  // the loudest climbs, loudest first
  Found band_best[BANDS];   // per_voice 0 where the band was never tried
  std::uint64_t evaluations = 0;
  std::uint64_t samples = 0;
  double seconds = 0.0;
};

SearchResult run_search(const SearchOptions& options);

// The case with as few changes from the plug-in's start as keep it at least `fraction` as loud
// per voice: each setting, change and note in turn taken back where that holds. Shows which
// settings a loud case needs.
Found minimise(const Found& f, const SearchSpace& space, double fraction);

}  // namespace tovek::peak_search
