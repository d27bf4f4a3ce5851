/*
 * Builds, converts and varies search cases. events_of and case_of turn a case into the score
 * player's event list and back, score_text writes that list as a score, and param_ranges reads
 * each parameter's bounds from the engine once. CaseMaker draws random cases and mutations from
 * its own generator, favouring range ends, start values and host rates. fit then repairs each
 * result so that every note starts inside the render, no change lies past the end, and fixed
 * parameters keep their values.
 */
#include "search_case.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "param_lookup.hpp"

namespace tovek::peak_search {

namespace {

using Event = render::ScoreEvent;

// The rates hosts offer; the search also tries any whole rate between them.
constexpr std::uint32_t HOST_RATES[] = {8000,  11025,  16000,  22050,  32000,  44100,  48000, 88200,
                                        96000, 176400, 192000, 352800, 384000, 705600, 768000};

// to_chars without a format gives the shortest text that reads back as the same double, so 0.1 is
// written as "0.1". If conversion fails, it writes "0".
std::string number(double x) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, x);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// As the plug-in holds a value: a 32-bit parameter object, then the range and whole steps.
double held(std::uint32_t index, double x) {
  // Rounding through float first matches a 32-bit parameter; for example, 0.1 becomes
  // 0.100000001490116.
  return render::hold_in_range(index, static_cast<double>(static_cast<float>(x))).value;
}

}  // namespace

const std::array<ParamRange, PARAMS>& param_ranges() {
  static const std::array<ParamRange, PARAMS> ranges = [] {
    std::array<ParamRange, PARAMS> r{};
    for (std::uint32_t i = 0; i < PARAMS; ++i) {
      // Only the numbers are kept, so the units string is freed at once.
      ParamInfo info = param_info(nullptr, i);
      free_c_string(info.units);
      // The range is widened to include the default, so a default outside min to max stays
      // reachable; for example, min 0, max 1 and default 2 give 0 to 2.
      r[i].low = std::fmin(info.min, info.default_value);
      r[i].high = std::fmax(info.max, info.default_value);
      // Rounded through float like held's results, so the exact == tests against initial in
      // settings and minimise match a value that was drawn as initial.
      r[i].initial = static_cast<double>(static_cast<float>(info.initial_value));
      r[i].whole = info.discrete != 0;
    }
    return r;
  }();
  return ranges;
}

std::vector<Event> events_of(const SearchCase& c) {
  std::vector<Event> timed;
  for (const ParamChange& p : c.changes) {
    timed.push_back({p.at, Event::Kind::Param, 0, 0, p.index, p.value});
  }
  for (const NoteEvent& n : c.notes) {
    timed.push_back({n.on, Event::Kind::NoteOn, n.note, n.velocity, 0, 0.0});
    // A note held to the end gets no note-off.
    if (n.off < c.length) timed.push_back({n.off, Event::Kind::NoteOff, n.note, 0, 0, 0.0});
  }
  // stable_sort keeps insertion order within one sample among non-parameter events. A note's on
  // therefore stays ahead of its own off at the same sample, and notes keep their c.notes order.
  std::stable_sort(timed.begin(), timed.end(), [](const Event& a, const Event& b) {
    if (a.sample != b.sample) return a.sample < b.sample;
    return a.kind == Event::Kind::Param && b.kind != Event::Kind::Param;
  });
  std::vector<Event> out;
  // The patch sets every parameter at sample 0, ahead of all timed events. A change at sample 0
  // thus lands after the patch and overrides it.
  for (std::uint32_t i = 0; i < PARAMS; ++i) out.push_back({0, Event::Kind::Param, 0, 0, i, c.params[i]});
  out.insert(out.end(), timed.begin(), timed.end());
  return out;
}

SearchCase case_of(std::uint32_t rate, std::uint64_t length, const std::vector<Event>& events) {
  SearchCase c;
  c.rate = rate;
  c.length = length;
  for (std::uint32_t i = 0; i < PARAMS; ++i) c.params[i] = param_ranges()[i].initial;
  bool playing = false;
  for (const Event& e : events) {
    // Events are assumed to be in time order, so the first one at or past length ends the reading.
    if (e.sample >= length) break;
    switch (e.kind) {
      case Event::Kind::Param:
        if (e.param >= PARAMS) break;
        // Once a note has started, a parameter event, even at sample 0, becomes a change, and
        // events_of plays that change back after the patch.
        if (!playing && e.sample == 0) {
          c.params[e.param] = e.value;
        } else {
          c.changes.push_back({e.sample, e.param, e.value});
        }
        break;
      case Event::Kind::NoteOn:
        playing = true;
        // off starts at length, which means the note is held to the end until a matching note-off
        // arrives.
        c.notes.push_back({e.sample, length, e.note, e.velocity});
        break;
      case Event::Kind::NoteOff:
        for (NoteEvent& n : c.notes) {
          // Closes the earliest still-open note of that pitch. A note-off with no open note of its
          // pitch is ignored.
          if (n.note == e.note && n.off == length) {
            n.off = e.sample;
            break;
          }
        }
        break;
    }
  }
  return c;
}

std::string score_text(const SearchCase& c) {
  // The first line is a comment naming the rate that the replay needs.
  std::string s = "# tovek-render -r " + std::to_string(c.rate) + " THIS_FILE\n";
  for (const Event& e : events_of(c)) {
    s += std::to_string(e.sample) + "smp ";
    switch (e.kind) {
      case Event::Kind::Param: s += "param " + std::to_string(e.param) + " " + number(e.value); break;
      case Event::Kind::NoteOn: s += "on " + std::to_string(e.note) + " " + std::to_string(e.velocity); break;
      case Event::Kind::NoteOff: s += "off " + std::to_string(e.note); break;
    }
    s += "\n";
  }
  // The end line fixes the render length, so the replay stops at the same sample.
  s += std::to_string(c.length) + "smp end\n";
  return s;
}

// Faults live at the ends of ranges and at the defaults, so those are tried as often as a
// value anywhere between or a step from the current one.
double CaseMaker::value(std::uint32_t index, double current) {
  const ParamRange& r = param_ranges()[index];
  if (space_.fixed[index]) return space_.fixed_value[index];
  double x = current;
  // Five equally likely choices: the low end, the high end, the start value, a uniform draw, or a
  // normal step with a standard deviation of a tenth of the range, clamped to the range. For a 0
  // to 10 range, that step has a standard deviation of 1.
  switch (below(5)) {
    case 0: x = r.low; break;
    case 1: x = r.high; break;
    case 2: x = r.initial; break;
    case 3: x = r.low + (r.high - r.low) * unit(); break;
    default:
      x = current + std::normal_distribution<double>(0.0, 0.1 * (r.high - r.low))(rng_);
      x = std::clamp(x, r.low, r.high);
      break;
  }
  // Whole-numbered parameters are rounded before being held, so 3.6 becomes 4.
  if (r.whole) x = std::round(x);
  return held(index, x);
}

std::uint32_t CaseMaker::rate(std::uint32_t current) {
  std::uint32_t r = current;
  switch (below(3)) {
    // A host rate outside the allowed span is pulled to its nearer bound by the final clamp; with
    // --rate 50000:60000, 48000 becomes 50000.
    case 0: r = HOST_RATES[below(std::size(HOST_RATES))]; break;
    case 1: r = static_cast<std::uint32_t>(space_.min_rate + below(space_.max_rate - space_.min_rate + 1)); break;
    default:
      r = static_cast<std::uint32_t>(
          std::lround(current * std::exp2(std::normal_distribution<double>(0.0, 0.3)(rng_))));
  }
  return std::clamp(r, space_.min_rate, space_.max_rate);
}

std::uint64_t CaseMaker::length(std::uint32_t r) {
  // Draws seconds log-uniformly between min_seconds and max_seconds; with the defaults, unit() =
  // 0.5 gives sqrt(0.02), about 0.141 s. The sample count is then clamped to at least 1 and at
  // most max_samples.
  const double seconds = space_.min_seconds * std::pow(space_.max_seconds / space_.min_seconds, unit());
  const auto n = static_cast<std::uint64_t>(seconds * r);
  return std::clamp<std::uint64_t>(n, 1, space_.max_samples);
}

NoteEvent CaseMaker::note(std::uint64_t len) {
  NoteEvent n;
  n.note = static_cast<std::uint8_t>(below(128));
  // Velocity is 127 a third of the time; otherwise below(128) is drawn, which can be 0.
  n.velocity = below(3) == 0 ? 127 : static_cast<std::uint8_t>(below(128));
  // The note starts at 0 half the time, otherwise somewhere in the first half. Its off is at len
  // (held to the end) half the time, otherwise between on and len. below(0) returns 0, so short
  // renders still work.
  n.on = below(2) == 0 ? 0 : below(len / 2);
  n.off = below(2) == 0 ? len : n.on + below(len - n.on);
  return n;
}

ParamChange CaseMaker::change(std::uint64_t len) {
  ParamChange p;
  p.index = static_cast<std::uint32_t>(below(PARAMS));
  p.at = below(len);
  // Starts from the initial value, so a step draw lands near the plug-in's start rather than near
  // the patch.
  p.value = value(p.index, param_ranges()[p.index].initial);
  return p;
}

SearchCase CaseMaker::random_case() {
  SearchCase c;
  c.rate = rate(48000);
  c.length = length(c.rate);
  for (std::uint32_t i = 0; i < PARAMS; ++i) {
    // About half the parameters stay at their start value, which keeps a fresh case near the
    // plug-in's start.
    c.params[i] = below(2) == 0 ? param_ranges()[i].initial : value(i, param_ranges()[i].initial);
  }
  // One note two times in three, otherwise 1 to max_notes notes; then 0 to 2 changes.
  const int notes = below(3) == 0 ? 1 + static_cast<int>(below(static_cast<std::uint64_t>(space_.max_notes))) : 1;
  for (int i = 0; i < notes; ++i) c.notes.push_back(note(c.length));
  const auto changes = below(3);
  for (std::uint64_t i = 0; i < changes; ++i) c.changes.push_back(change(c.length));
  fit(c);
  return c;
}

SearchCase CaseMaker::mutate(const SearchCase& from) {
  SearchCase c = from;
  // Each step picks one kind of edit: a parameter 60% of the time, the rate 8%, notes 15%, changes
  // 10% and length 7%.
  const auto steps = 1 + below(3);
  for (std::uint64_t s = 0; s < steps; ++s) {
    const double pick = unit();
    if (pick < 0.6) {
      const auto i = static_cast<std::uint32_t>(below(PARAMS));
      c.params[i] = value(i, c.params[i]);
    } else if (pick < 0.68) {
      const std::uint32_t old = c.rate;
      c.rate = rate(c.rate);
      // Keep the events at the same times in seconds.
      const double scale = static_cast<double>(c.rate) / old;
      auto at = [&](std::uint64_t n) {
        return static_cast<std::uint64_t>(std::llround(static_cast<double>(n) * scale));
      };
      c.length = std::clamp<std::uint64_t>(at(c.length), 1, space_.max_samples);
      for (NoteEvent& n : c.notes) {
        n.on = at(n.on);
        n.off = at(n.off);
      }
      for (ParamChange& p : c.changes) p.at = at(p.at);
    } else if (pick < 0.83) {
      const auto k = below(4);
      // A note is added only below max_notes and removed only when more than one remains. In every
      // other case, including an add or remove that is not allowed, one field of a random note is
      // redrawn.
      if (k == 0 && static_cast<int>(c.notes.size()) < space_.max_notes) {
        c.notes.push_back(note(c.length));
      } else if (k == 1 && c.notes.size() > 1) {
        c.notes.erase(c.notes.begin() + static_cast<std::ptrdiff_t>(below(c.notes.size())));
      } else {
        NoteEvent& n = c.notes[below(c.notes.size())];
        const NoteEvent fresh = note(c.length);
        switch (below(4)) {
          case 0:
            n.note =
                below(2)
                    ? fresh.note
                    : static_cast<std::uint8_t>(std::clamp<int>(n.note + static_cast<int>(below(25)) - 12, 0, 127));
            break;
          case 1: n.velocity = fresh.velocity; break;
          case 2: n.on = fresh.on; break;
          default: n.off = fresh.off; break;
        }
      }
    } else if (pick < 0.93) {
      const auto k = below(3);
      // At most four changes. When k is 2, or an add finds four already, one existing change is
      // altered; with no changes and k not 0, nothing happens.
      if (k == 0 && c.changes.size() < 4) {
        c.changes.push_back(change(c.length));
      } else if (k == 1 && !c.changes.empty()) {
        c.changes.erase(c.changes.begin() + static_cast<std::ptrdiff_t>(below(c.changes.size())));
      } else if (!c.changes.empty()) {
        ParamChange& p = c.changes[below(c.changes.size())];
        if (below(2)) {
          p.value = value(p.index, p.value);
        } else {
          p.at = below(c.length);
        }
      }
    } else {
      // The new length leaves events where they are; fit moves note starts past the end and drops
      // changes past the end.
      c.length = length(c.rate);
    }
  }
  fit(c);
  return c;
}

void CaseMaker::fit(SearchCase& c) {
  // Every case keeps at least one note, which main relies on to tell tried bands from untried
  // ones.
  if (c.notes.empty()) c.notes.push_back(note(c.length));
  for (NoteEvent& n : c.notes) {
    // A note starting at or past the end gets a new start inside the render. An off before on is
    // raised to on, giving a zero-length note, while an off past the end simply means the note is
    // held.
    if (n.on >= c.length) n.on = below(c.length);
    if (n.off < n.on) n.off = n.on;
  }
  c.changes.erase(
      std::remove_if(c.changes.begin(), c.changes.end(), [&](const ParamChange& p) { return p.at >= c.length; }),
      c.changes.end());
  // Fixed values are applied last, so they override whatever the draws produced.
  for (std::uint32_t i = 0; i < PARAMS; ++i) {
    if (space_.fixed[i]) c.params[i] = space_.fixed_value[i];
  }
  for (ParamChange& p : c.changes) {
    if (space_.fixed[p.index]) p.value = space_.fixed_value[p.index];
  }
}

}  // namespace tovek::peak_search
