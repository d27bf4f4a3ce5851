// tovek-render: renders a text score through the engine's plain interface into a WAV file.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/samplerates.h"
#include "param_lookup.hpp"
#include "render_length.hpp"
#include "render_run.hpp"
#include "score.hpp"
#include "signal_stats.hpp"
#include "text_file.hpp"
#include "tovek/engine.h"
#include "wav.hpp"

namespace {

using namespace tovek::render;

// Printed after every usage error and by -h/--help.
constexpr const char* USAGE = R"(usage: tovek-render [options] SCORE
Renders a score (see tools/render/README.md) into a mono WAV file and prints its levels.
A render lasts at most an hour and no longer than a WAV file holds (4 GiB).

  -o, --output FILE      WAV file to write (default: out.wav)
  -r, --rate HZ          sample rate, a whole number of Hz from 8000 to 768000, the
                         plug-in's range (default: 44100)
      --pcm16            write 16-bit PCM instead of 32-bit float
  -p, --param KEY=VALUE  set a parameter before the first sample; KEY is a table index
                         (0 to 71) or name, VALUE a number, or on/off for a switch;
                         repeatable
      --tail SECONDS     time rendered after the last event when the score has no
                         "end" line (default: 2)
      --progress         show progress on stderr even when it is not a terminal
      --no-progress      never show progress
      --list-params      print the parameter table and exit
  -h, --help             show this text
)";

// Holds the command-line choices, with the defaults they have when an option is not given.
struct Options {
  std::string score_path;
  std::string output = "out.wav";
  std::uint32_t rate = 44100;
  WavFormat format = WavFormat::Float32;
  std::vector<std::string> params;
  double tail = 2.0;
  int progress = -1;  // -1 auto, 0 never, 1 always
  bool list = false;
};

// Command-line errors exit with status 2, which keeps them apart from the status 1 that main
// returns when reading, parsing, rendering or writing fails.
[[noreturn]] void usage_error(const std::string& what) {
  std::cerr << "tovek-render: " << what << "\n\n" << USAGE;
  std::exit(2);
}

Options parse_args(int argc, char** argv) {
  Options o;
  // A value may follow its option as the next argument, or join it: "--rate=48000", "-r48000".
  std::optional<std::string> joined;
  // Uses the joined value first and clears it so it is never read twice; otherwise it takes the
  // next argument and advances i past it, so that the value is not read again as an option or
  // score.
  auto value_of = [&](int& i, const std::string& flag) -> std::string {
    if (joined) return *std::exchange(joined, std::nullopt);
    if (i + 1 >= argc) usage_error(flag + " needs a value");
    return argv[++i];
  };
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Cleared for each argument, so that a value joined to one option never reaches the next.
    joined.reset();
    // A long option is split at its first '=': "--rate=48000" gives "--rate" and "48000", and
    // "--param=cutoff=3" gives the joined value "cutoff=3", which parse_settings later splits at
    // its last '='.
    if (!options_end && a.starts_with("--") && a.find('=') != std::string::npos) {
      joined = a.substr(a.find('=') + 1);
      a.resize(a.find('='));
    } else if (!options_end && a.size() > 2 && a[0] == '-' && a[1] != '-' &&
               (a[1] == 'o' || a[1] == 'r' || a[1] == 'p')) {
      joined = a.substr(2);
      a.resize(2);
    }
    const bool flag =
        a == "--help" || a == "--pcm16" || a == "--progress" || a == "--no-progress" || a == "--list-params";
    // A switch given with '=' is refused, for example "--help=1".
    if (joined && flag) usage_error("option " + a + " takes no value");
    // After "--", and for an empty argument or one that does not start with '-', the argument is
    // the score path. A lone "-" is not a score path here unless it follows "--".
    if (options_end || a.empty() || a[0] != '-') {
      if (!o.score_path.empty()) usage_error("more than one score given");
      o.score_path = a;
    } else if (a == "--") {
      options_end = true;
    } else if (a == "-h" || a == "--help") {
      std::cout << USAGE;
      std::exit(0);
    } else if (a == "-o" || a == "--output") {
      o.output = value_of(i, a);
    } else if (a == "-r" || a == "--rate") {
      std::string v = value_of(i, a);
      // from_chars into a uint32 rejects signs, trailing text and overflow; the range check then
      // keeps the rate within kMinSampleRate to kMaxSampleRate.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.rate);
      if (ec != std::errc() || end != v.data() + v.size() || o.rate < kMinSampleRate || o.rate > kMaxSampleRate) {
        usage_error("bad sample rate \"" + visible(v) + "\" (" +
                    std::to_string(static_cast<std::uint32_t>(kMinSampleRate)) + " to " +
                    std::to_string(static_cast<std::uint32_t>(kMaxSampleRate)) + " Hz)");
      }
    } else if (a == "--pcm16") {
      o.format = WavFormat::Pcm16;
    } else if (a == "-p" || a == "--param") {
      o.params.push_back(value_of(i, a));
    } else if (a == "--tail") {
      std::string v = value_of(i, a);
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.tail);
      // from_chars accepts "nan" and "inf". !(tail >= 0) refuses NaN and negatives, and the upper
      // bound refuses infinity.
      if (ec != std::errc() || end != v.data() + v.size() || !(o.tail >= 0.0) ||
          o.tail > static_cast<double>(MAX_RENDER_SECONDS)) {
        usage_error("bad tail \"" + visible(v) + "\"");
      }
    } else if (a == "--progress") {
      o.progress = 1;
    } else if (a == "--no-progress") {
      o.progress = 0;
    } else if (a == "--list-params") {
      o.list = true;
    } else {
      // Reports the argument as typed, joined part included.
      usage_error("unknown option " + visible(argv[i]));
    }
  }
  // Listing parameters needs no score; every other run does.
  if (!o.list && o.score_path.empty()) usage_error("no score given");
  return o;
}

void list_params() {
  // Reads the table without an engine instance. Only the units string is freed after printing,
  // because it is the only string the code here frees.
  for (std::uint32_t i = 0; i < ENGINE_PARAM_LIMIT; ++i) {
    ParamInfo info = param_info(nullptr, i);
    std::printf("%2u  %-34s %g to %g, default %g%s%s\n", i, info.name, info.min, info.max, info.initial_value,
                info.units[0] ? " " : "", info.units);
    free_c_string(info.units);
  }
}

std::vector<ParamSetting> parse_settings(const std::vector<std::string>& args) {
  std::vector<ParamSetting> out;
  for (const auto& arg : args) {
    // Splitting at the last '=' means "a=b=1" looks up the key "a=b" with the value "1". Bad keys
    // and values end the run with status 2, and settings keep their command-line order.
    auto eq = arg.rfind('=');
    if (eq == std::string::npos) usage_error("expected KEY=VALUE, got \"" + visible(arg) + "\"");
    auto found = find_param(arg.substr(0, eq));
    if (!found.index) usage_error(found.error);
    auto value = parse_param_value(*found.index, arg.substr(eq + 1));
    if (!value.error.empty()) usage_error(value.error);
    if (!value.value) usage_error("bad value in \"" + visible(arg) + "\"");
    // An out-of-range value is moved, not refused: the run continues with the held value after a
    // warning.
    HeldValue held = hold_in_range(*found.index, *value.value);
    if (!held.warning.empty()) {
      std::cerr << "tovek-render: warning: -p \"" << visible(arg) << "\": " << held.warning << "\n";
    }
    out.push_back({*found.index, held.value});
  }
  return out;
}

std::string db(double level) {
  // Zero and negative levels have no logarithm and are shown as -inf. For example, 0.5 gives
  // 20·log10(0.5) = -6.02 dBFS.
  if (level <= 0.0) return "-inf dBFS";
  std::ostringstream s;
  s.precision(2);
  s << std::fixed << 20.0 * std::log10(level) << " dBFS";
  return s.str();
}

void print_position(std::FILE* to, const char* what, const std::optional<std::uint64_t>& sample, double rate) {
  if (!sample) {
    std::fprintf(to, "%s: none\n", what);
  } else {
    // Shows both the sample index and its time: sample 44100 at 44100 Hz prints "44100 (1.000000
    // s)".
    std::fprintf(to, "%s: %llu (%.6f s)\n", what, static_cast<unsigned long long>(*sample),
                 static_cast<double>(*sample) / rate);
  }
}

// A report that did not reach its reader is a failure: a script would otherwise go on with
// levels it never got.
int report_written(std::FILE* to) {
  // fflush pushes out anything still buffered, and ferror also catches a failure from an earlier
  // write in the report.
  if (std::fflush(to) == 0 && std::ferror(to) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "tovek-render: cannot write the report: %s\n", std::strerror(error));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  end_cleanly_on_signals("tovek-render");
  Options o = parse_args(argc, argv);
  if (o.list) {
    list_params();
    return report_written(stdout);
  }
  // However named, a score file is never written over.
  std::error_code not_one_file;
  // Both calls use error_code overloads, so a missing output only yields false instead of
  // throwing. equivalent() catches the same file reached through another path or a link.
  if (std::filesystem::is_regular_file(o.score_path, not_one_file) &&
      std::filesystem::equivalent(o.score_path, o.output, not_one_file)) {
    usage_error("the output " + o.output + " is the score itself");
  }
  // Kept as a double for the time arithmetic in parsing, lengths and positions.
  const double rate = o.rate;

  std::string text;
  try {
    text = read_text_file(o.score_path);
  } catch (const std::runtime_error& e) {
    std::cerr << "tovek-render: " << e.what() << "\n";
    return 1;
  }

  Score score;
  try {
    // ScoreError texts already carry the line number; the path is added in front.
    score = parse_score(text, rate);
  } catch (const ScoreError& e) {
    std::cerr << "tovek-render: " << o.score_path << ": " << e.what() << "\n";
    return 1;
  }
  for (const auto& warning : score.warnings) {
    std::cerr << "tovek-render: warning: " << o.score_path << ": " << warning << "\n";
  }

  RenderSettings settings;
  settings.sample_rate = rate;
  // Runs after the score parsed cleanly, so a score error (status 1) is reported before any -p
  // error (status 2).
  settings.params = parse_settings(o.params);
  try {
    // The tail is rounded to whole samples (2 s at 48000 Hz gives 96000) and counts only when the
    // score has no end line.
    settings.length = render_length(score, static_cast<std::uint64_t>(std::llround(o.tail * rate)), o.rate, o.format);
  } catch (const RenderTooLong& e) {
    std::cerr << "tovek-render: " << o.score_path << ": " << e.what() << "\n";
    return 1;
  }

  // More than ten seconds of output.
  const bool long_render = static_cast<double>(settings.length) > 10.0 * rate;
  // In auto mode, progress is shown only for long renders and only when stderr is a terminal.
  const bool show = o.progress == 1 || (o.progress == -1 && long_render && isatty(STDERR_FILENO));
  Progress progress;
  bool progress_open = false;  // a progress line waits for its end
  if (show) {
    // The percentage is truncated, and an empty render shows 100%. progress_open marks a "\r" line
    // that still lacks its newline, so that an error message can start on a fresh line.
    progress = [&progress_open](std::uint64_t done, std::uint64_t total) {
      const int pct = total == 0 ? 100 : static_cast<int>(done * 100 / total);
      std::fprintf(stderr, "\rrendering %3d%%", pct);
      progress_open = done != total;
      if (!progress_open) std::fputc('\n', stderr);
    };
  }

  // Written and measured as it is rendered: nothing holds the whole render. The levels are
  // those of the file; a 16-bit file holds the render clipped and rounded.
  const bool pcm16 = o.format == WavFormat::Pcm16;
  SignalStats stats;
  SignalStats rendered;
  std::uint64_t clipped = 0;
  try {
    WavWriter wav(o.output, settings.length, o.rate, o.format);
    render_score(
        score, settings,
        [&](std::span<const float> block) {
          for (float s : block) {
            // rendered always sees the raw floats; stats sees the values the 16-bit file will
            // hold, scaled back to ±1.
            rendered.add(s);
            if (!pcm16) continue;
            stats.add(static_cast<float>(to_pcm16(s)) / 32767.0f);
            // Only finite samples beyond ±1 count as clipped; NaN and infinity are counted
            // separately by rendered.
            if (std::isfinite(s) && std::fabs(s) > 1.0f) ++clipped;
          }
          wav.write(block);
        },
        progress);
    // finish() runs only after the whole render; any exception from the writer, the render or
    // finish() lands in the handler below.
    wav.finish();
  } catch (const std::exception& e) {
    if (progress_open) std::fputc('\n', stderr);
    std::cerr << "tovek-render: " << e.what() << "\n";
    return 1;
  }

  // A float file holds the render unchanged, so its levels are the render's own.
  if (!pcm16) stats = rendered;
  // When is_standard_output says the WAV goes to standard output, the report goes to stderr so
  // that it does not mix into the WAV data.
  std::FILE* report = is_standard_output(o.output) ? stderr : stdout;
  std::fprintf(report, "wrote %s: %llu samples at %u Hz (%.3f s), %s\n", o.output.c_str(),
               static_cast<unsigned long long>(stats.samples), o.rate, static_cast<double>(stats.samples) / rate,
               o.format == WavFormat::Float32 ? "32-bit float" : "16-bit PCM");
  std::fprintf(report, "peak: %.6f (%s)\n", stats.peak, db(stats.peak).c_str());
  if (clipped > 0) {
    std::fprintf(report, "clipped samples: %llu (the render's peak: %.6f, %s)\n",
                 static_cast<unsigned long long>(clipped), rendered.peak, db(rendered.peak).c_str());
  }
  std::fprintf(report, "rms: %.6f (%s)\n", stats.rms(), db(stats.rms()).c_str());
  // Taken from rendered because the 16-bit values hold no NaN; the note says these samples were
  // written as 0.
  std::fprintf(report, "nan/inf samples: %llu%s\n", static_cast<unsigned long long>(rendered.non_finite),
               pcm16 && rendered.non_finite > 0 ? " (written as 0)" : "");
  // Taken from stats, so for a 16-bit file the positions are those of the rounded samples.
  print_position(report, "first sounding sample", stats.first_sounding, rate);
  print_position(report, "last sounding sample", stats.last_sounding, rate);
  // A lost report makes the exit status 1 even though the WAV was written.
  return report_written(report);
}
