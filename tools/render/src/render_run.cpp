#include "render_run.hpp"

#include "param_lookup.hpp"
#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

namespace tovek::render {

ScorePlayer::ScorePlayer(const std::vector<ScoreEvent>& events, double sample_rate)
    : events_(events), synth_(synth_create()) {
  start_like_the_plugin(synth_, static_cast<float>(sample_rate), &voice_counts_);
}

ScorePlayer::~ScorePlayer() { synth_destroy(synth_); }

void ScorePlayer::set_param(std::uint32_t index, double value) {
  if (voice_counts_.passes(index, value)) synth_set_param(synth_, index, value);
}

void ScorePlayer::apply(const ScoreEvent& event) {
  switch (event.kind) {
    case ScoreEvent::Kind::NoteOn: synth_hold_note(synth_, event.note, event.velocity); break;
    case ScoreEvent::Kind::NoteOff: synth_release_note(synth_, event.note); break;
    case ScoreEvent::Kind::Param: set_param(event.param, event.value); break;
  }
}

float ScorePlayer::next() {
  while (next_event_ < events_.size() && events_[next_event_].sample == sample_) apply(events_[next_event_++]);
  ++sample_;
  return synth_render(synth_);
}

std::vector<float> render_score(const Score& score, const RenderSettings& settings, const Progress& progress) {
  ScorePlayer player(score.events, settings.sample_rate);
  for (const auto& p : settings.params) player.set_param(p.index, p.value);

  std::vector<float> out(settings.length);
  constexpr std::uint64_t progress_step = 1 << 16;
  for (std::uint64_t n = 0; n < settings.length; ++n) {
    out[n] = player.next();
    if (progress && (n + 1) % progress_step == 0) progress(n + 1, settings.length);
  }
  if (progress) progress(settings.length, settings.length);
  return out;
}

}  // namespace tovek::render
