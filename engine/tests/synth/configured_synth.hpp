#pragma once
// An initialised instance with the table's defaults for entries 0 to 71, as the shell sends them.
#include <memory>

#include "param/param_table.hpp"
#include "synth/synth.hpp"

namespace tovek::testing {

inline std::unique_ptr<Synth> configured_synth(double rate = 44100.0) {
  auto synth = std::make_unique<Synth>(rate);
  synth->init();
  for (std::size_t i = 0; i < 72; ++i) {
    const ParamSpec& row = PARAM_TABLE[i];
    synth->set_param(row.param, row.range.value_from_f64(row.range.default_value()));
  }
  return synth;
}

}  // namespace tovek::testing
