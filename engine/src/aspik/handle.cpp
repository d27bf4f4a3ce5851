// The engine interface functions on an instance handle.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "aspik/handle.hpp"
#include "param/param_table.hpp"
#include "quorlin_dsp/util/fatal.hpp"
#include "quorlin_dsp/util/log.hpp"
#include "tovek/engine.h"

namespace {

constexpr const char* TARGET = "tovek::aspik";

const tovek::ParamSpec& entry(std::uint32_t index) {
  if (index >= tovek::PARAM_TABLE.size()) {
    quorlin_dsp::fatal_index_out_of_bounds(tovek::PARAM_TABLE.size(), index);
  }
  return tovek::PARAM_TABLE[index];
}

}  // namespace

extern "C" {

SynthHandle synth_create(void) {
  void* block = ::operator new(sizeof(TovekSynth), std::nothrow);
  if (block == nullptr) {
    std::fprintf(stderr, "memory allocation of %zu bytes failed\n", sizeof(TovekSynth));
    std::abort();
  }
  return new (block) TovekSynth(44100.0);
}

void synth_init(SynthHandle handle) {
  QDSP_INFO(TARGET, "initing synth object");
  handle->init();
  QDSP_INFO(TARGET, "inited synth object");
}

void synth_set_sample_rate(SynthHandle handle, float sample_rate) {
  QDSP_INFO(TARGET, "setting sample rate to ", quorlin_dsp::text::f32(sample_rate));
  // A rate of 0, below 0 or not a number would make every coefficient infinite or NaN for
  // good; the instance keeps its clock instead.
  if (std::isfinite(sample_rate) && sample_rate > 0.0f) {
    handle->set_sample_rate(static_cast<double>(sample_rate));
  }
  QDSP_INFO(TARGET, "set sample rate");
}

void synth_destroy(SynthHandle handle) {
  QDSP_INFO(TARGET, "destroying synth object");
  handle->~TovekSynth();
  ::operator delete(handle);
}

float synth_render(SynthHandle handle) { return static_cast<float>(handle->render()); }

double synth_render_f64(SynthHandle handle) { return handle->render(); }

void synth_hold_note(SynthHandle handle, uint8_t note, uint8_t velocity) { handle->hold_note(note, velocity); }

void synth_release_note(SynthHandle handle, uint8_t note) { handle->release_note(note); }

void synth_all_notes_off(SynthHandle handle) { handle->all_notes_off(); }

void synth_all_sound_off(SynthHandle handle) { handle->all_sound_off(); }

bool synth_set_param(SynthHandle handle, uint32_t index, double value) {
  const tovek::ParamSpec& row = entry(index);
  // A stored state can carry NaN or infinity for a real; keeping the old value keeps the
  // filters and envelopes finite.
  if (row.range.kind == tovek::ParamRange::Kind::Float && !std::isfinite(value)) return true;
  handle->set_param(row.param, row.range.value_from_f64(value));
  return true;
}

double synth_get_param(SynthHandle handle, uint32_t index) { return handle->get_param(entry(index).param).to_f64(); }

}  // extern "C"
