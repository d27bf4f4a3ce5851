// Prints the engine's parameter table, or the ParamInfo the shell receives for one entry.
//
//   tovek-param-table           the whole table
//   tovek-param-table <index>   ParamInfo of entry <index> (0 to 72)
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "param/param_table.hpp"
#include "quorlin_dsp/util/text.hpp"
#include "tovek/engine.h"

namespace {

using quorlin_dsp::text::f64;
using tovek::PARAM_COUNT;
using tovek::PARAM_TABLE;
using tovek::ParamRange;

// Bool leaves the switch to share the closing return, so "switch" is also what any kind not listed
// here would get.
const char* kind_name(const ParamRange& r) {
  switch (r.kind) {
    case ParamRange::Kind::Float: return "real";
    case ParamRange::Kind::U8: return "count";
    case ParamRange::Kind::I8: return "signed";
    case ParamRange::Kind::Bool: break;
  }
  return "switch";
}

// Integers without a fraction, reals exactly as the engine holds them.
std::string number(const ParamRange& r, double v) {
  // Any positive value prints "on". Counts and signed values are truncated toward zero by the
  // cast, so -2.7 prints "-2".
  if (r.kind == ParamRange::Kind::Float) return f64(v);
  if (r.kind == ParamRange::Kind::Bool) return v > 0.0 ? "on" : "off";
  return std::to_string(static_cast<int>(v));
}

void print_table() {
  // The column widths here must match the row format below, or the headings drift from their
  // columns.
  std::printf("%-5s %-32s %-7s %-18s %-8s %-5s %-8s %-7s %-30s %s\n", "index", "name", "kind", "range", "default",
              "unit", "taper", "control", "engine param", "help");
  for (std::size_t i = 0; i < PARAM_COUNT; ++i) {
    const tovek::ParamSpec& s = PARAM_TABLE[i];
    const std::string range = number(s.range, s.range.min()) + " .. " + number(s.range, s.range.max());
    const std::string def = number(s.range, s.default_value());
    const std::string id = text_form(s.param);
    // The taper only shapes continuous host controls.
    const char* taper = s.range.is_discrete() ? "-" : s.taper ? "anti-log" : "linear";
    std::printf("%5zu %-32s %-7s %-18s %-8s %-5s %-8s %7u %-30s %s\n", i, s.name_c, kind_name(s.range), range.c_str(),
                def.c_str(), tovek::unit_text(s.unit), taper, s.control_id, id.c_str(), s.help_c);
  }
}

void print_info(std::uint32_t index) {
  // info.units is owned by the caller. It is freed only after its last use on the units line, and
  // must not be read after that.
  ParamInfo info = param_info(nullptr, index);
  std::printf("ParamInfo of entry %u\n", index);
  std::printf("  control_id:    %u\n", info.control_id);
  std::printf("  name:          \"%s\"\n", info.name);
  std::printf("  units:         \"%s\"\n", info.units != nullptr ? info.units : "");
  std::printf("  discrete:      %u\n", info.discrete);
  std::printf("  taper:         %u\n", info.taper);
  std::printf("  min:           %s\n", f64(info.min).c_str());
  std::printf("  max:           %s\n", f64(info.max).c_str());
  std::printf("  default_value: %s\n", f64(info.default_value).c_str());
  std::printf("  initial_value: %s\n", f64(info.initial_value).c_str());
  std::printf("  help:          \"%s\"\n", param_help_text(index));
  free_c_string(info.units);
}

// Decimal digits only, at most 72.
bool parse_index(std::string_view arg, std::uint32_t& out) {
  // Capping the length at three digits keeps v at most 999, so the sum cannot overflow. Leading
  // zeros pass, so "072" is 72, while a sign such as "+5" or "-1" fails the digit test.
  if (arg.empty() || arg.size() > 3) return false;
  std::uint32_t v = 0;
  for (const char c : arg) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (v >= PARAM_COUNT) return false;
  out = v;
  return true;
}

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: tovek-param-table [index]\n"
               "  without an argument: print all %zu parameters\n"
               "  with an index from 0 to %zu: print that parameter's ParamInfo\n",
               PARAM_COUNT, PARAM_COUNT - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    print_table();
    return 0;
  }
  // Help is recognised only as the sole argument; "-h" next to another argument is reported as too
  // many.
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    usage(stdout);
    return 0;
  }
  // Usage errors exit with 2, apart from a successful print or help, which exit with 0.
  if (argc > 2) {
    std::fprintf(stderr, "tovek-param-table: expected at most one argument, got %d\n", argc - 1);
    usage(stderr);
    return 2;
  }
  std::uint32_t index = 0;
  // Only argc == 2 reaches this point, so argv[1] is the one argument.
  if (!parse_index(argv[1], index)) {
    std::fprintf(stderr, "tovek-param-table: '%s' is not a parameter index (a whole number from 0 to %zu)\n", argv[1],
                 PARAM_COUNT - 1);
    return 2;
  }
  print_info(index);
  return 0;
}
