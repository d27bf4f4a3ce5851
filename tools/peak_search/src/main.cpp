// tovek-peak-search: looks for the settings, notes and rates that make one voice loudest.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "measure.hpp"
#include "param_lookup.hpp"
#include "score.hpp"
#include "search.hpp"
#include "text_file.hpp"

namespace ps = tovek::peak_search;
namespace render = tovek::render;

namespace {

// The help text, printed for -h and after every usage error. --rate sets the search's rate range,
// while --measure takes its score's rate from -r, which main also accepts as --rate-of-score.
const char* const USAGE = R"(usage: tovek-peak-search [options]
  --seconds S          search for S seconds (default 60)
  --evaluations N      stop after N renders as well
  --threads N          search threads (default: the processor's)
  --seed N             first random seed (default 1)
  --fix KEY=VALUE      hold a parameter at a value, as tovek-render's -p; repeatable
  --max-notes N        notes per case, 1 to 16 (default 4)
  --rate LOW[:HIGH]    rates tried, whole Hz in 8000 to 768000 (default all)
  --longest S          longest render in seconds, 1 to 60 (default 1): slow
                       modulation and growth over long notes need more
  --keep N             climbs' best cases printed (default 5)
  --out DIR            also write the printed cases as DIR/case-N.score (made
                       when missing)
  --minimise F         print each case with as few settings as keep F of its
                       loudness per voice (0 < F <= 1), as well
  --measure SCORE -r RATE
                       measure one score (tovek-render's form) instead of searching
)";

// "(8000 to 768000 Hz)", from the plug-in's own bounds.
std::string rate_range() {
  std::string s = "(";
  s.append(std::to_string(ps::MIN_RATE)).append(" to ").append(std::to_string(ps::MAX_RATE)).append(" Hz)");
  return s;
}

// Exits with status 2 for any bad argument, apart from the status 1 that main and measure_score
// return when a file cannot be read, written or made.
[[noreturn]] void usage_error(const std::string& what) {
  std::cerr << "tovek-peak-search: " << what << "\n" << USAGE;
  std::exit(2);
}

// Parses the whole text as a T or ends the program. An empty text, a trailing character, or a
// value outside T's range all count as bad, so "12x", and "-1" for an unsigned type, are rejected
// rather than cut short.
template <typename T>
T number(const std::string& text, const char* what) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    usage_error(std::string("bad ") + what + " \"" + text + "\"");
  return value;
}

// Splits at the first '=', so a value may itself contain '='. An unknown key, an unparseable
// value, or a parse that gives no value each end the program. Only an out-of-range value gets
// through, and it comes with a warning. When one key is fixed twice, the last --fix wins.
void fix(ps::SearchSpace& space, const std::string& setting) {
  const auto eq = setting.find('=');
  if (eq == std::string::npos) usage_error("--fix needs KEY=VALUE");
  const render::ParamLookup p = render::find_param(setting.substr(0, eq));
  if (!p.index) usage_error(p.error);
  const render::ParamValue value = render::parse_param_value(*p.index, setting.substr(eq + 1));
  if (!value.error.empty()) usage_error(value.error);
  if (!value.value) usage_error("bad value in --fix " + render::visible(setting));
  // Held to its range with a warning, as tovek-render's -p holds it.
  const render::HeldValue held = render::hold_in_range(*p.index, *value.value);
  if (!held.warning.empty()) {
    std::cerr << "tovek-peak-search: warning: --fix \"" << render::visible(setting) << "\": " << held.warning << "\n";
  }
  // CaseMaker::fit and minimise both read these arrays. A fixed parameter therefore keeps this
  // value in the patch and in every change, and is never taken back to its initial value.
  space.fixed[*p.index] = true;
  space.fixed_value[*p.index] = held.value;
}

std::string describe(const ps::Found& f) {
  char line[256];
  const double seconds = static_cast<double>(f.m.at) / f.c.rate;
  std::snprintf(line, sizeof line, "%.6g per voice (%.6g with %d sounding, at %.4f s), %u Hz, %zu note%s, %.3f s",
                f.m.per_voice, f.m.per_voice * (f.m.voices > 1 ? f.m.voices : 1), f.m.voices, seconds, f.c.rate,
                f.c.notes.size(), f.c.notes.size() == 1 ? "" : "s", static_cast<double>(f.c.length) / f.c.rate);
  return line;
}

// The patch as it differs from the plug-in's start, then the notes.
std::string settings(const ps::SearchCase& c) {
  std::string s;
  for (std::uint32_t i = 0; i < ps::PARAMS; ++i) {
    // Parameters still at their initial value are left out, so an untouched patch prints nothing
    // before the notes line. The printed values have six significant digits, while score_text
    // writes them in full.
    if (c.params[i] == ps::param_ranges()[i].initial) continue;
    char v[40];
    std::snprintf(v, sizeof v, "%.6g", c.params[i]);
    s.append(" \"").append(render::param_name(i)).append("\"(").append(std::to_string(i)).append(")=").append(v);
  }
  s += "\n    notes:";
  for (const ps::NoteEvent& n : c.notes) {
    // Only note/velocity pairs are printed here; the on and off times appear in the score file.
    s.append(" ").append(std::to_string(n.note)).append("/").append(std::to_string(n.velocity));
  }
  if (!c.changes.empty()) s.append("; ").append(std::to_string(c.changes.size())).append(" change(s) while playing");
  return s;
}

// Writes DIR/NAME.score when a folder was given.
bool write_case(const std::string& dir, const std::string& name, const ps::SearchCase& c) {
  // An empty folder means --out was not given, and that counts as success.
  if (dir.empty()) return true;
  const std::string path = dir + "/" + name + ".score";
  std::ofstream file(path);
  file << ps::score_text(c);
  file.close();
  // Checked after close, so an error while flushing on close also counts as a failure.
  if (!file) {
    std::fprintf(stderr, "tovek-peak-search: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  // Prints the command that replays the case, including the rate, which tovek-render needs on its
  // command line.
  std::printf("    %s (tovek-render -r %u %s)\n", path.c_str(), c.rate, path.c_str());
  return true;
}

// Measures one score file at the given rate instead of searching, and with --minimise also shrinks
// it. space carries the --fix settings, so fixed parameters stay untouched while minimising.
int measure_score(const std::string& path, std::uint32_t rate, double minimise_fraction, const ps::SearchSpace& space,
                  const std::string& out_dir) {
  render::Score score;
  try {
    score = render::parse_score(render::read_text_file(path), rate);
  } catch (const std::exception& e) {
    std::cerr << "tovek-peak-search: " << path << ": " << e.what() << "\n";
    return 1;
  }
  // A score without an end runs two seconds past its last event, so tails after the last note are
  // measured too. For example, a last event ending at sample 96000 at 48000 Hz gives a length of
  // 192000.
  const std::uint64_t length = score.end ? *score.end : score.last_event_end() + 2 * rate;
  const ps::Measure m = ps::measure_events(rate, length, score.events);
  // Unlike describe, this prints the loudest point as a sample index.
  std::printf("%s: %.6g per voice (%.6g with %d sounding, at sample %llu), peak %.6g%s\n", path.c_str(), m.per_voice,
              m.per_voice * (m.voices > 1 ? m.voices : 1), m.voices, static_cast<unsigned long long>(m.at), m.peak,
              m.finite ? "" : ", NOT FINITE");
  if (minimise_fraction > 0.0) {
    // Converted to a case so that minimise can take changes, notes and settings back one at a
    // time. case_of drops any event at or past length.
    const ps::SearchCase c = ps::case_of(rate, length, score.events);
    // Measured again from the case rather than reusing m, so the baseline that minimise scales by
    // the fraction comes from the same event order that every attempt will use.
    const ps::Found least = ps::minimise({c, ps::measure(c)}, space, minimise_fraction);
    std::printf("least: %s\n    set:%s\n", describe(least).c_str(), settings(least.c).c_str());
    if (!write_case(out_dir, "least", least.c)) return 1;
  }
  return 0;
}

}  // namespace

// Parses options into SearchOptions. It then either measures one score, or runs the search and
// prints the band bests and the kept climbs, writing each case to --out and, with --minimise, its
// shrunk form. Exit status is 0 on success, 1 on a file failure and 2 on bad arguments.
int main(int argc, char** argv) {
  ps::SearchOptions o;
  // hardware_concurrency may report 0, so at least one thread is used.
  o.threads = std::max(1u, std::thread::hardware_concurrency());
  std::string out_dir;
  double minimise_fraction = 0.0;
  std::string measure_path;
  std::uint32_t measure_rate = 44100;
  // Advances i past the option's value so the loop carries on with the next option. An option
  // given last with no value is a usage error.
  auto value_of = [&](int& i) -> std::string {
    if (i + 1 >= argc) usage_error(std::string(argv[i]) + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::cout << USAGE;
      return 0;
    } else if (a == "--seconds") {
      // Written as !(x > 0) so that a NaN, which from_chars accepts from "nan", is rejected as
      // well.
      o.seconds = number<double>(value_of(i), "seconds");
      if (!(o.seconds > 0.0)) usage_error("--seconds must be above 0");
    } else if (a == "--evaluations") {
      // An evaluation count of 0 means no render limit.
      o.evaluations = number<std::uint64_t>(value_of(i), "evaluations");
    } else if (a == "--threads") {
      o.threads = number<unsigned>(value_of(i), "threads");
      if (o.threads < 1 || o.threads > 256) usage_error("--threads takes 1 to 256");
    } else if (a == "--seed") {
      o.seed = number<std::uint64_t>(value_of(i), "seed");
    } else if (a == "--fix") {
      fix(o.space, value_of(i));
    } else if (a == "--max-notes") {
      o.space.max_notes = number<int>(value_of(i), "note count");
      if (o.space.max_notes < 1 || o.space.max_notes > 16) usage_error("--max-notes takes 1 to 16");
    } else if (a == "--rate") {
      const std::string v = value_of(i);
      const auto colon = v.find(':');
      // With no colon, substr(0, npos) is the whole text and both ends get the same rate. For
      // example, "44100:96000" gives 44100 to 96000, while "96000:44100" and any bound outside
      // MIN_RATE to MAX_RATE are rejected.
      o.space.min_rate = number<std::uint32_t>(v.substr(0, colon), "rate");
      o.space.max_rate =
          colon == std::string::npos ? o.space.min_rate : number<std::uint32_t>(v.substr(colon + 1), "rate");
      if (o.space.min_rate < ps::MIN_RATE || o.space.max_rate > ps::MAX_RATE || o.space.min_rate > o.space.max_rate) {
        usage_error("bad rate range \"" + v + "\" " + rate_range());
      }
    } else if (a == "--longest") {
      o.space.max_seconds = number<double>(value_of(i), "length");
      if (!(o.space.max_seconds >= 1.0 && o.space.max_seconds <= 60.0)) usage_error("--longest takes 1 to 60 seconds");
      // The cost of one render stays that of a second at 400 kHz, whatever the rate.
      o.space.max_samples = static_cast<std::uint64_t>(o.space.max_seconds * 400000.0);
    } else if (a == "--keep") {
      // With 0, Shared::climbed removes each climb right after inserting it, so no climbs are
      // printed.
      o.keep = number<std::size_t>(value_of(i), "count");
    } else if (a == "--out") {
      out_dir = value_of(i);
    } else if (a == "--minimise") {
      minimise_fraction = number<double>(value_of(i), "fraction");
      if (!(minimise_fraction > 0.0 && minimise_fraction <= 1.0)) usage_error("--minimise takes a fraction in (0, 1]");
    } else if (a == "--measure") {
      measure_path = value_of(i);
    } else if (a == "-r" || a == "--rate-of-score") {
      // -r only affects --measure, and it may come before or after it.
      measure_rate = number<std::uint32_t>(value_of(i), "rate");
      if (measure_rate < ps::MIN_RATE || measure_rate > ps::MAX_RATE) usage_error("bad rate " + rate_range());
    } else {
      usage_error("unknown option " + a);
    }
  }
  // Made before the search, which may run for hours, rather than found missing after it.
  if (!out_dir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(out_dir, error);
    if (error) {
      std::fprintf(stderr, "tovek-peak-search: cannot create %s: %s\n", out_dir.c_str(), error.message().c_str());
      return 1;
    }
  }
  // When measuring, options such as --seconds and --threads play no part, but --fix still limits
  // what minimising may take back.
  if (!measure_path.empty()) return measure_score(measure_path, measure_rate, minimise_fraction, o.space, out_dir);

  // Called by whichever search thread finds a new overall best, under the shared lock, so progress
  // lines never interleave. The flush makes each line appear at once even when stdout is a file or
  // a pipe.
  o.on_best = [](const ps::Found& f, std::uint64_t evaluations, double seconds) {
    std::printf("%8.1f s %10llu renders  %s\n", seconds, static_cast<unsigned long long>(evaluations),
                describe(f).c_str());
    std::fflush(stdout);
  };
  const ps::SearchResult r = ps::run_search(o);
  std::printf("\n%llu renders (%.3g samples) in %.1f s on %u thread%s\n",
              static_cast<unsigned long long>(r.evaluations), static_cast<double>(r.samples), r.seconds, o.threads,
              o.threads == 1 ? "" : "s");
  std::printf("\nloudest per rate band:\n");
  for (int b = 0; b < ps::BANDS; ++b) {
    // Every measured case has at least one note, so an empty notes list marks a band that was
    // never tried.
    if (r.band_best[b].c.notes.empty()) continue;
    std::printf("  %-15s %s\n", ps::band_name(b), describe(r.band_best[b]).c_str());
  }
  std::printf("\nloudest climbs:\n");
  int k = 0;
  for (const ps::Found& f : r.best) {
    ++k;
    std::printf("%d. %s\n    set:%s\n", k, describe(f).c_str(), settings(f.c).c_str());
    // A case that cannot be written stops the listing with status 1, without printing the rest.
    if (!write_case(out_dir, "case-" + std::to_string(k), f.c)) return 1;
    if (minimise_fraction > 0.0) {
      // Minimising runs after the search and renders as often as it needs, outside the --seconds
      // and --evaluations limits.
      const ps::Found least = ps::minimise(f, o.space, minimise_fraction);
      std::printf("   least: %s\n    set:%s\n", describe(least).c_str(), settings(least.c).c_str());
      if (!write_case(out_dir, "case-" + std::to_string(k) + "-least", least.c)) return 1;
    }
  }
  return 0;
}
