#include "render_run.hpp"

#include "param_lookup.hpp"
#include "tovek/engine.h"

namespace tovek::render {

namespace {

// What the plug-in's constructor, initialisation and its two resets do before any audio.
void start_like_the_plugin(SynthHandle synth, double sample_rate) {
  synth_init(synth);
  for (std::uint32_t i = 0; i < ENGINE_PARAM_LIMIT; ++i) {
    ParamInfo info = param_info(synth, i);
    free_c_string(info.units);
    // The plug-in's parameter objects hold their initial value as a 32-bit float.
    synth_set_param(synth, i, static_cast<double>(static_cast<float>(info.initial_value)));
  }
  synth_set_sample_rate(synth, 44100.0f);  // processing set-up
  synth_set_sample_rate(synth, static_cast<float>(sample_rate));  // activation
}

void apply(SynthHandle synth, const ScoreEvent& event) {
  switch (event.kind) {
    case ScoreEvent::Kind::NoteOn: synth_hold_note(synth, event.note, event.velocity); break;
    case ScoreEvent::Kind::NoteOff: synth_release_note(synth, event.note); break;
    case ScoreEvent::Kind::Param: synth_set_param(synth, event.param, event.value); break;
  }
}

}  // namespace

std::vector<float> render_score(const Score& score, const RenderSettings& settings, const Progress& progress) {
  SynthHandle synth = synth_create();
  start_like_the_plugin(synth, settings.sample_rate);
  for (const auto& p : settings.params) synth_set_param(synth, p.index, p.value);

  std::vector<float> out(settings.length);
  std::size_t next = 0;
  constexpr std::uint64_t progress_step = 1 << 16;
  for (std::uint64_t n = 0; n < settings.length; ++n) {
    while (next < score.events.size() && score.events[next].sample == n) apply(synth, score.events[next++]);
    out[n] = synth_render(synth);
    if (progress && (n + 1) % progress_step == 0) progress(n + 1, settings.length);
  }
  if (progress) progress(settings.length, settings.length);
  synth_destroy(synth);
  return out;
}

}  // namespace tovek::render
