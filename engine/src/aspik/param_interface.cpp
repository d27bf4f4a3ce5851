// Table queries for the shell; no engine instance is involved.
#include "aspik/c_string.hpp"
#include "param/param_table.hpp"
#include "quorlin_dsp/util/fatal.hpp"
#include "tovek/engine.h"

using tovek::PARAM_COUNT;
using tovek::PARAM_TABLE;

// An index past PARAM_COUNT is reported as disabled instead of stopping, unlike param_info.
extern "C" bool param_is_enabled(uint32_t index) { return index < PARAM_COUNT && !PARAM_TABLE[index].hidden; }

// The handle is ignored: the whole description comes from the static table.
extern "C" ParamInfo param_info(SynthHandle /*handle*/, uint32_t index) {
  if (index >= PARAM_COUNT) quorlin_dsp::fatal_index_out_of_bounds(PARAM_COUNT, index);
  const tovek::ParamSpec& spec = PARAM_TABLE[index];
  ParamInfo info{};
  info.control_id = spec.control_id;
  info.name = spec.name_c;
  // A fresh allocation per call that the caller frees with free_c_string; it is null if memory
  // runs out.
  info.units = tovek::new_c_string(tovek::unit_text(spec.unit));
  info.discrete = spec.range.is_discrete() ? 1u : 0u;
  info.taper = spec.taper ? 1u : 0u;
  info.min = spec.range.min();
  info.max = spec.range.max();
  info.default_value = spec.default_value();
  // The initial value always equals the default.
  info.initial_value = info.default_value;
  return info;
}

// An out-of-range index yields an empty static string, never null.
extern "C" const char* param_help_text(uint32_t index) { return index < PARAM_COUNT ? PARAM_TABLE[index].help_c : ""; }
