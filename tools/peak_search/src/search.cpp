/*
 * Runs the hill-climbing search on several threads that share one evaluation budget and one
 * result, and shrinks a found case back towards the plug-in's start. Each thread's climb draws
 * cases from its own CaseMaker and reports every measured case to Shared::seen, which keeps the
 * band bests and progress. When a climb ends, it hands its final case to Shared::climbed for the
 * ranked list. run_search joins every thread before reading the counters and the result.
 */
#include "search.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace tovek::peak_search {

// A boundary rate belongs to the lower band: 48000 is band 0, 48001 through 192000 are band 1, and
// 192001 upward is band 2.
int band_of(std::uint32_t rate) { return rate <= 48000 ? 0 : rate <= 192000 ? 1 : 2; }

const char* band_name(int band) {
  static const char* const names[BANDS] = {"8 to 48 kHz", "48 to 192 kHz", "192 to 768 kHz"};
  return names[band];
}

namespace {

using Clock = std::chrono::steady_clock;

struct Shared {
  // options is held by reference, so it must outlive Shared; run_search keeps both within its own
  // scope.
  explicit Shared(const SearchOptions& o) : options(o), start(Clock::now()) {}

  const SearchOptions& options;
  Clock::time_point start;
  std::atomic<std::uint64_t> evaluations{0};
  std::atomic<std::uint64_t> samples{0};
  std::mutex lock;
  SearchResult result;

  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start).count(); }

  // Takes one evaluation from the budget; false once time or budget is spent.
  bool take() {
    if (elapsed() >= options.seconds) return false;
    // Counts the evaluation first and takes the count back if it went over the limit. This way the
    // final total never exceeds options.evaluations, even when threads race for the last one.
    const std::uint64_t n = evaluations.fetch_add(1) + 1;
    if (options.evaluations != 0 && n > options.evaluations) {
      evaluations.fetch_sub(1);
      return false;
    }
    return true;
  }

  void seen(const Found& f) {
    samples.fetch_add(f.c.length);
    std::lock_guard<std::mutex> hold(lock);
    Found& band = result.band_best[band_of(f.c.rate)];
    // A band's best starts at per_voice 0, so a case measuring 0 never fills an empty band.
    if (f.m.per_voice > band.m.per_voice) band = f;
    // overall starts at -1, so the first case is reported even if silent. The test is strict, so a
    // tie with the best is not reported again.
    if (f.m.per_voice > overall && options.on_best) options.on_best(f, evaluations.load(), elapsed());
    overall = std::max(overall, f.m.per_voice);
  }

  // A climb only moves up or along, so its last case is its best.
  void climbed(const Found& f) {
    std::lock_guard<std::mutex> hold(lock);
    auto& b = result.best;
    // With the descending comparison, upper_bound places f after any equal entries, so ties keep
    // the order they arrived in. The quietest entry past keep is then dropped.
    b.insert(std::upper_bound(b.begin(), b.end(), f,
                              [](const Found& x, const Found& y) { return x.m.per_voice > y.m.per_voice; }),
             f);
    if (b.size() > options.keep) b.pop_back();
  }
  double overall = -1.0;
};

void climb(Shared& shared, unsigned thread) {
  // Each thread gets its own seed; for example, seed 1 gives 1000003 for thread 0 and 1000004 for
  // thread 1.
  CaseMaker maker(shared.options.space, shared.options.seed * 1000003u + thread);
  while (shared.take()) {
    Found current{maker.random_case(), {}};
    current.m = measure(current.c);
    shared.seen(current);
    int stale = 0;
    // A climb ends after patience tries without a rise, or when the budget runs out. Either way
    // its current case still goes to climbed.
    while (stale < shared.options.patience && shared.take()) {
      Found next{maker.mutate(current.c), {}};
      next.m = measure(next.c);
      shared.seen(next);
      if (next.m.per_voice > current.m.per_voice) {
        current = std::move(next);
        stale = 0;
      } else {
        if (next.m.per_voice == current.m.per_voice) current = std::move(next);  // drift on a plateau
        // An equal case still counts as stale, so a long plateau also ends the climb.
        ++stale;
      }
    }
    shared.climbed(current);
  }
}

}  // namespace

SearchResult run_search(const SearchOptions& options) {
  Shared shared(options);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < options.threads; ++t) threads.emplace_back(climb, std::ref(shared), t);
  // The calling thread runs climb 0 itself, so with one thread no extra thread is started.
  climb(shared, 0);
  for (std::thread& t : threads) t.join();
  SearchResult r = std::move(shared.result);
  r.evaluations = shared.evaluations.load();
  r.samples = shared.samples.load();
  r.seconds = shared.elapsed();
  return r;
}

Found minimise(const Found& f, const SearchSpace& space, double fraction) {
  // For example, per_voice 0.8 with fraction 0.5 accepts any case still at 0.4 or above. A NaN
  // measure fails the test in attempt.
  const double wanted = f.m.per_voice * fraction;
  Found best = f;
  auto attempt = [&](const SearchCase& c) {
    const Measure m = measure(c);
    if (!(m.per_voice >= wanted)) return false;
    best = {c, m};
    return true;
  };
  // Repeats whole passes until one takes nothing back, since removing one item can let another go.
  // Changes and notes are walked from the end, so erasing index i keeps the lower indices valid.
  // The last remaining note is never removed.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = best.c.changes.size(); i-- > 0;) {
      SearchCase c = best.c;
      c.changes.erase(c.changes.begin() + static_cast<std::ptrdiff_t>(i));
      changed = attempt(c) || changed;
    }
    for (std::size_t i = best.c.notes.size(); i-- > 0 && best.c.notes.size() > 1;) {
      SearchCase c = best.c;
      c.notes.erase(c.notes.begin() + static_cast<std::ptrdiff_t>(i));
      changed = attempt(c) || changed;
    }
    for (std::uint32_t i = 0; i < PARAMS; ++i) {
      const double initial = param_ranges()[i].initial;
      // Fixed parameters are never reset, and those already at their initial value need no try.
      if (space.fixed[i] || best.c.params[i] == initial) continue;
      SearchCase c = best.c;
      c.params[i] = initial;
      changed = attempt(c) || changed;
    }
  }
  return best;
}

}  // namespace tovek::peak_search
