/*
 * Implements ScorePlayer and render_score. The constructor creates an engine, starts it as the
 * plug-in does and records the voice counts sent, so that set_param can compare against them.
 * next() gathers the events at the current sample, plays them, and renders one sample.
 * render_score applies the settings' params first, then pulls samples into 4096-sample blocks for
 * the sink. The player keeps a reference to the events, so the score must outlive it.
 */
#include "render_run.hpp"

#include <algorithm>
#include <array>

#include "kit/denormals.h"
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

void ScorePlayer::play(std::size_t begin, std::size_t end) {
  // Where each parameter's last value at this sample lies; npos once it is sent.
  constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // For one sample with events 5=0.1, 3=0.2, 5=0.3, the first pass leaves last[5]=2 and last[3]=1.
  // The second pass sends 5=0.3 at i=0, then 3=0.2, and skips the second 5. Entries past the table
  // have no slot and are sent each time they appear.
  std::array<std::size_t, TOVEK_PARAM_TABLE_SIZE> last;
  last.fill(npos);
  for (std::size_t i = begin; i < end; ++i) {
    if (events_[i].kind == ScoreEvent::Kind::Param && events_[i].param < last.size()) last[events_[i].param] = i;
  }
  for (std::size_t i = begin; i < end; ++i) {
    const ScoreEvent& e = events_[i];
    if (e.kind != ScoreEvent::Kind::Param) continue;
    if (e.param >= last.size()) {
      set_param(e.param, e.value);
    } else if (last[e.param] != npos) {
      set_param(e.param, events_[last[e.param]].value);
      last[e.param] = npos;
    }
  }
  // Notes are handled only after all parameter changes of the sample, in their score order.
  for (std::size_t i = begin; i < end; ++i) {
    const ScoreEvent& e = events_[i];
    // Velocity 0 is the host's 0.0, which the plug-in takes as MIDI does: as a note-off.
    const bool off = e.kind == ScoreEvent::Kind::NoteOff || (e.kind == ScoreEvent::Kind::NoteOn && e.velocity == 0);
    if (e.kind == ScoreEvent::Kind::NoteOn && !off) synth_hold_note(synth_, e.note, e.velocity);
    if (off) synth_release_note(synth_, e.note);
  }
}

float ScorePlayer::next() {
  // Flushing lasts for the whole call, including the engine's render.
  const ScopedFlushDenormals flush;
  const std::size_t begin = next_event_;
  while (next_event_ < events_.size() && events_[next_event_].sample == sample_) ++next_event_;
  if (next_event_ != begin) play(begin, next_event_);
  ++sample_;
  return synth_render(synth_);
}

void render_score(const Score& score, const RenderSettings& settings, const BlockSink& sink, const Progress& progress) {
  ScorePlayer player(score.events, settings.sample_rate);
  {
    // Initial settings are sent under the same flushing as later samples, before any event is
    // played.
    const ScopedFlushDenormals flush;
    for (const auto& p : settings.params) player.set_param(p.index, p.value);
  }

  // The progress step is a whole number of blocks.
  constexpr std::uint64_t block_size = 1 << 12;
  // 65536 is 16 blocks, so done lands exactly on each step. Calls at the very end are skipped so
  // that the final call below is the only one with done equal to total; an empty render still gets
  // progress(0, 0).
  constexpr std::uint64_t progress_step = 1 << 16;
  std::array<float, block_size> block;
  for (std::uint64_t done = 0; done < settings.length;) {
    // Only the last block can be shorter than block_size.
    const std::uint64_t n = std::min(block_size, settings.length - done);
    for (std::uint64_t i = 0; i < n; ++i) block[i] = player.next();
    sink(std::span<const float>(block.data(), n));
    done += n;
    if (progress && done % progress_step == 0 && done < settings.length) progress(done, settings.length);
  }
  if (progress) progress(settings.length, settings.length);
}

std::vector<float> render_score(const Score& score, const RenderSettings& settings, const Progress& progress) {
  std::vector<float> out;
  // Reserving the full length up front avoids reallocations, which is why this form is meant for
  // short renders.
  out.reserve(settings.length);
  render_score(
      score, settings, [&out](std::span<const float> block) { out.insert(out.end(), block.begin(), block.end()); },
      progress);
  return out;
}

}  // namespace tovek::render
