// tovek-golden: renders fixed scenarios through the engine's plain interface at full 64-bit
// precision and prints a checksum of every output sample's bits, so that a speed-up can be
// shown to leave the sound untouched. With --dump DIR it also writes the raw samples, and
// with --compare DIR it names the first sample that differs from an earlier dump. It renders on
// the C library's baseline maths, as the exact-value tests do, so that dumps made on different
// processors compare; --processor-maths keeps the variants the processor gets.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "baseline_math.hpp"
#include "param_lookup.hpp"
#include "render_run.hpp"
#include "score.hpp"
#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

namespace {

using tovek::render::Score;
using tovek::render::ScoreEvent;

struct Scenario {
  std::string name;
  double rate = 44100.0;
  Score score;
  std::uint64_t length = 0;
  // A sample-rate change before this sample (0: none).
  std::uint64_t rate_change_at = 0;
  double second_rate = 0.0;
};

std::vector<double> render(const Scenario& s) {
  SynthHandle synth = synth_create();
  tovek::start_like_the_plugin(synth, static_cast<float>(s.rate));
  std::vector<double> out(s.length);
  std::size_t next = 0;
  const auto& ev = s.score.events;
  for (std::uint64_t n = 0; n < s.length; ++n) {
    if (s.rate_change_at != 0 && n == s.rate_change_at) synth_set_sample_rate(synth, static_cast<float>(s.second_rate));
    while (next < ev.size() && ev[next].sample == n) {
      const ScoreEvent& e = ev[next++];
      switch (e.kind) {
        case ScoreEvent::Kind::NoteOn: synth_hold_note(synth, e.note, e.velocity); break;
        case ScoreEvent::Kind::NoteOff: synth_release_note(synth, e.note); break;
        case ScoreEvent::Kind::Param: synth_set_param(synth, e.param, e.value); break;
      }
    }
    out[n] = synth_render_f64(synth);
  }
  synth_destroy(synth);
  return out;
}

std::uint64_t fnv1a(const std::vector<double>& xs) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (double x : xs) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 0x100000001b3ULL;
    }
  }
  return h;
}

Scenario from_text(std::string name, const std::string& text, double rate) {
  Scenario s;
  s.name = std::move(name);
  s.rate = rate;
  s.score = tovek::render::parse_score(text, rate);
  s.length = s.score.end ? *s.score.end : s.score.last_event_end() + static_cast<std::uint64_t>(rate);
  return s;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every modulation on: both LFOs and an envelope on pitch, tone and cutoff, noise and sync.
const char* HEAVY_PATCH = R"(
0 param 13 0.3
0 param 24 0.2
0 param 25 0.5
0 param 28 0.1
0 param 31 0.3
0 param 32 0.3
0 param 33 0.4
0 param 38 0.1
0 param 37 0.2
0 param 70 0
0 param 71 1
0 param 40 3000
0 param 41 0.4
0 param 43 0.5
0 param 45 0.3
0 param 46 0.2
0 param 47 0.01
0 param 48 2.0
0 param 49 0.7
0 param 50 0.5
0 param 52 3.0
0 param 53 0.2
0 param 57 5.0
0 param 58 0.7
0 param 62 1
)";

std::string heavy_chord(int notes, double hold, double end) {
  std::ostringstream o;
  o << HEAVY_PATCH << "0 param 0 16\n0 param 1 8\n";
  for (int n = 0; n < notes; ++n) o << "0.001 on " << 36 + 3 * n << " 100\n";
  for (int n = 0; n < notes; ++n) o << hold << " off " << 36 + 3 * n << "\n";
  o << end << " end\n";
  return o.str();
}

// Stealing, glide, retrigger switches, delayed and free LFOs, octaves, link and sync switched
// while notes sound, a zero release (fast release), envelope inversion and sweeps.
const char* MOTION = R"(
0 param 0 4
0 param 1 8
0 param 8 0.05
0 param 9 1
0 param 13 0.2
0 param 12 0.6
0 param 24 1
0 param 26 0.5
0 param 25 0.7
0 param 27 0.4
0 param 28 0.6
0 param 29 0.5
0 param 30 0.3
0 param 31 0.2
0 param 34 0.8
0 param 35 0.9
0 param 36 0.4
0 param 39 0.6
0 param 40 2000
0 param 41 0.8
0 param 42 1
0 param 7 1
0 param 6 1
0 param 43 1
0 param 44 0.5
0 param 45 1
0 param 46 1
0 param 47 0.02
0 param 48 0.3
0 param 49 0.4
0 param 50 0.2
0 param 51 0.05
0 param 52 0.2
0 param 53 0.1
0 param 54 0.3
0 param 57 7
0 param 58 3
0 param 60 1
0 param 62 1
0 param 63 0.3
0 param 64 0.1
0 param 67 1
0 param 69 -1
0 param 70 0
0 param 71 1
0 param 5 1
0 param 4 3.5
0 on C4 100
0.05 on E4 60
0.1 on G4 127
0.15 on B4 1
0.2 on D5 90
0.25 on F5 30
0.3 off C4
0.3 param 55 0
0.32 on A3 80
0.4 off E4
0.4 on E4 70
0.45 param 70 1
0.5 param 71 0
0.5 off G4
0.55 on C2 100
0.6 param 65 1
0.6 param 66 1
0.7 param 4 -7
0.7 param 40 400
0.8 off B4
0.8 off D5
0.9 param 50 0
0.9 off F5
0.9 off A3
0.95 on G3 110
1.0 off G3
1.0 param 55 1
1.02 on G3 110
1.04 on A3 90
1.06 off A3
1.1 param 5 -1
1.1 param 69 1
1.1 param 9 0
1.15 on D4 64
1.2 param 8 0
1.25 on F4 64
1.3 param 20 12
1.3 param 21 -5
1.35 param 11 0
1.4 param 10 0
1.45 param 11 1
1.5 param 10 1
1.5 param 12 0
1.55 param 13 0
1.6 off D4
1.6 off F4
1.6 off E4
1.6 off C2
1.7 param 50 0.05
1.75 on C6 127
1.8 param 56 0
1.85 on D6 127
1.9 off C6
1.95 off D6
2.0 param 1 3
2.01 on A4 100
2.01 on C5 100
2.2 param 0 1
2.21 on E5 100
2.25 on F5 100
2.3 off E5
2.35 off F5
2.6 end
)";

// A seeded stream of note and parameter events over the whole table, values inside and now
// and then well outside each range.
Scenario fuzz(std::uint64_t seed, double rate, double seconds) {
  std::uint64_t x = seed * 0x9e3779b97f4a7c15ULL + 1;
  auto next = [&x]() {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  auto unit = [&]() { return static_cast<double>(next() >> 11) * 0x1.0p-53; };

  SynthHandle probe = synth_create();
  std::vector<ParamInfo> infos;
  for (std::uint32_t i = 0; i < tovek::render::ENGINE_PARAM_LIMIT + 1; ++i) {
    infos.push_back(param_info(probe, i));
  }
  synth_destroy(probe);

  Scenario s;
  s.name = "fuzz" + std::to_string(seed);
  s.rate = rate;
  s.length = static_cast<std::uint64_t>(seconds * rate);
  std::uint64_t t = 0;
  std::vector<std::uint8_t> down;
  auto push = [&](ScoreEvent e) {
    e.sample = t;
    s.score.events.push_back(e);
  };
  // Start with voices, unison and a limit.
  push({0, ScoreEvent::Kind::Param, 0, 0, 0, 4.0 + static_cast<double>(next() % 12)});
  push({0, ScoreEvent::Kind::Param, 0, 0, 1, 1.0 + static_cast<double>(next() % 8)});
  while (true) {
    t += next() % static_cast<std::uint64_t>(rate * 0.03);
    if (t >= s.length) break;
    const std::uint64_t kind = next() % 100;
    if (kind < 35) {
      const auto note = static_cast<std::uint8_t>(24 + next() % 80);
      push({0, ScoreEvent::Kind::NoteOn, note, static_cast<std::uint8_t>(next() % 128), 0, 0.0});
      down.push_back(note);
    } else if (kind < 65) {
      if (down.empty()) continue;
      const std::size_t i = next() % down.size();
      push({0, ScoreEvent::Kind::NoteOff, down[i], 0, 0, 0.0});
      down.erase(down.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // Voices and unison reset the pool: keep them rare.
      std::uint32_t index = 2 + static_cast<std::uint32_t>(next() % 71);
      if (next() % 40 == 0) index = static_cast<std::uint32_t>(next() % 2);
      const ParamInfo& info = infos[index];
      double v = info.min + (info.max - info.min) * unit();
      const std::uint64_t odd = next() % 50;
      if (odd == 0) v = -v - 1.0;
      if (odd == 1) v = v * 10.0;
      if (odd == 2) v = info.min;
      if (odd == 3) v = info.max;
      push({0, ScoreEvent::Kind::Param, 0, 0, index, v});
    }
  }
  for (auto& info : infos) free_c_string(info.units);
  return s;
}

// The envelope inversion is an engine parameter the score format (like the plug-in) never
// sends; switch it on and off again between 0.75 s and 0.85 s.
Scenario with_env_invert(Scenario s) {
  auto& ev = s.score.events;
  for (auto [at, on] : {std::pair{0.75, 1.0}, std::pair{0.85, 0.0}}) {
    ScoreEvent e;
    e.sample = static_cast<std::uint64_t>(at * s.rate);
    e.kind = ScoreEvent::Kind::Param;
    e.param = 72;
    e.value = on;
    auto pos = ev.begin();
    while (pos != ev.end() && pos->sample <= e.sample) ++pos;
    ev.insert(pos, e);
  }
  return s;
}

std::vector<Scenario> scenarios(const std::string& demo_path) {
  std::vector<Scenario> out;
  out.push_back(from_text("demo", read_file(demo_path), 44100.0));
  out.push_back(from_text("heavy", heavy_chord(16, 2.0, 3.0), 48000.0));
  out.push_back(with_env_invert(from_text("motion", MOTION, 44100.0)));
  Scenario rate_change = with_env_invert(from_text("motion_rate", MOTION, 48000.0));
  rate_change.rate_change_at = 40000;
  rate_change.second_rate = 96000.0;
  out.push_back(rate_change);
  for (std::uint64_t seed = 1; seed <= 6; ++seed) out.push_back(fuzz(seed, seed % 2 ? 44100.0 : 48000.0, 6.0));
  return out;
}

// A dump records the maths it was made on: dumps of other maths differ in the last bits.
const char* maths_name() { return tovek::baseline_math::active() ? "baseline" : "processor"; }

std::string recorded_maths(const std::string& dir) {
  std::ifstream f(dir + "/maths");
  std::string name;
  if (!(f >> name)) return "not recorded (an older tovek-golden: the processor's)";
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dump;
  std::string compare;
  std::string demo = TOVEK_DEMO_SCORE;
  bool processor_maths = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--processor-maths") {
      processor_maths = true;
    } else if (a == "--dump" && i + 1 < argc) {
      dump = argv[++i];
    } else if (a == "--compare" && i + 1 < argc) {
      compare = argv[++i];
    } else if (a == "--demo" && i + 1 < argc) {
      demo = argv[++i];
    } else {
      std::cerr << "usage: tovek-golden [--dump DIR] [--compare DIR] [--demo SCORE] [--processor-maths]\n";
      return 2;
    }
  }
  if (!processor_maths) tovek::baseline_math::run_on_baseline(argv);
  if (!compare.empty() && !std::filesystem::is_directory(compare)) {
    std::printf("no reference in %s\n", compare.c_str());
    return 1;
  }
  std::printf("maths: %s\n", maths_name());
  if (!compare.empty() && recorded_maths(compare) != maths_name()) {
    std::printf("  the reference's maths: %s; its last bits may differ for that alone\n",
                recorded_maths(compare).c_str());
  }
  if (!dump.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dump, ec);
    if (ec) {
      std::cerr << "cannot create " << dump << ": " << ec.message() << "\n";
      return 2;
    }
    std::ofstream f(dump + "/maths");
    if (!(f << maths_name() << "\n" && f.flush())) {
      std::cerr << "cannot write " << dump << "/maths\n";
      return 2;
    }
  }
  int differing = 0;
  for (const Scenario& s : scenarios(demo)) {
    const std::vector<double> out = render(s);
    std::size_t nonfinite = 0;
    for (double v : out) nonfinite += std::isfinite(v) ? 0 : 1;
    std::printf("%-12s %9lu samples  %016llx  non-finite %lu\n", s.name.c_str(), static_cast<unsigned long>(out.size()),
                static_cast<unsigned long long>(fnv1a(out)), static_cast<unsigned long>(nonfinite));
    const std::size_t bytes = out.size() * sizeof(double);
    if (!dump.empty()) {
      std::ofstream f(dump + "/" + s.name + ".f64", std::ios::binary);
      f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(bytes));
      // A reference that silently failed to land would make every later comparison fail.
      if (!f.flush()) {
        std::cerr << "cannot write " << dump << "/" << s.name << ".f64\n";
        return 2;
      }
    }
    if (!compare.empty()) {
      std::ifstream f(compare + "/" + s.name + ".f64", std::ios::binary);
      if (!f) {
        ++differing;
        std::printf("  no reference in %s\n", compare.c_str());
        continue;
      }
      std::vector<double> ref(out.size());
      f.read(reinterpret_cast<char*>(ref.data()), static_cast<std::streamsize>(bytes));
      const bool complete = f.gcount() == static_cast<std::streamsize>(bytes) && f.peek() == EOF;
      std::size_t first = out.size();
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (std::memcmp(&out[i], &ref[i], sizeof(double)) != 0) {
          first = i;
          break;
        }
      }
      if (!complete || first != out.size()) {
        ++differing;
        if (first != out.size()) {
          std::printf("  DIFFERS from sample %lu: %.17g vs %.17g\n", static_cast<unsigned long>(first), out[first],
                      ref[first]);
        } else {
          std::printf("  DIFFERS in length\n");
        }
      }
    }
  }
  if (!compare.empty()) std::printf(differing == 0 ? "all identical\n" : "%d scenarios differ\n", differing);
  return differing == 0 ? 0 : 1;
}
