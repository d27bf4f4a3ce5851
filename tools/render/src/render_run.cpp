#include "render_run.hpp"

#include "param_lookup.hpp"
#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

namespace tovek::render {

namespace {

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
  start_like_the_plugin(synth, static_cast<float>(settings.sample_rate));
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
