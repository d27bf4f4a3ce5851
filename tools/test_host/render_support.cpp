/*
 * Renders notes two ways so they can be compared. renderPlugin cuts a frame timeline into
 * host-sized blocks and hands each block its own events, while EngineReference calls the engine
 * once per frame with the notes due at that frame. Both paths convert velocities through
 * velocity127, so they see the same MIDI values. The two scenario helpers drive an already started
 * plug-in through fixed sequences of notes and parameter changes and hand back what it plays.
 */
#include "render_support.hpp"

#include "kit/denormals.h"
#include "tovek/plugin_start.hpp"

#include <algorithm>
#include <utility>

namespace test_host {

uint8_t velocity127(float velocity) {
  const double scaled = static_cast<double>(velocity) * 127.0;
  // !(scaled > 0) sends 0, negative values and NaN to 0. Values at or above 127 clamp to 127, and
  // the rest round half up, so 0.5 gives 63.5, which becomes 64.
  return !(scaled > 0.0) ? 0 : scaled >= 127.0 ? 127 : static_cast<uint8_t>(scaled + 0.5);
}

Stereo renderPlugin(PluginInstance& plugin, const std::vector<NoteEvent>& events, int64_t frames, int32_t blockSize) {
  Stereo out;
  for (int64_t start = 0; start < frames; start += blockSize) {
    const auto length = static_cast<int32_t>(std::min<int64_t>(blockSize, frames - start));
    EventList list;
    for (const NoteEvent& e : events) {
      // Each event is taken only by the block that holds its frame and is made relative to that
      // block's start. Frames below 0, or at or past frames, are never played.
      if (e.frame < start || e.frame >= start + length) continue;
      const auto offset = static_cast<int32_t>(e.frame - start);
      if (e.on) {
        list.noteOn(offset, e.pitch, e.velocity);
      } else {
        list.noteOff(offset, e.pitch);
      }
    }
    RenderedBlock block = plugin.process(length, &list);
    out.left.insert(out.left.end(), block.left.begin(), block.left.end());
    out.right.insert(out.right.end(), block.right.begin(), block.right.end());
  }
  return out;
}

Stereo playReleasedNotes(PluginInstance& plugin, double sampleRate, ParameterChanges& first) {
  constexpr int32_t kBlock = 512;
  const auto held = static_cast<int64_t>(0.1 * sampleRate);
  const auto frames = static_cast<int64_t>(0.25 * sampleRate);
  const int16_t notes[] = {24, 36};
  EventList on;
  for (int16_t note : notes) on.noteOn(0, note, 1.0f);
  RenderedBlock block = plugin.process(kBlock, &on, &first);
  std::vector<NoteEvent> offs;
  // The remaining blocks start one block later, so moving the note-offs back by kBlock puts them
  // at held frames from the start of the whole render.
  for (int16_t note : notes) offs.push_back({held - kBlock, false, note});
  Stereo rest = renderPlugin(plugin, offs, frames - kBlock, kBlock);
  Stereo out{std::move(block.left), std::move(block.right)};
  out.left.insert(out.left.end(), rest.left.begin(), rest.left.end());
  out.right.insert(out.right.end(), rest.right.begin(), rest.right.end());
  return out;
}

int soundingAfterAChordOverALoweredHighPass(PluginInstance& plugin, double sampleRate,
                                            const std::function<void()>& lower) {
  constexpr Steinberg::Vst::ParamID kHpfCutoff = 2;
  constexpr int32_t kBlock = 512;
  const int16_t chord[] = {60, 64, 67};
  // Counts whole blocks only: at 48 kHz, 0.5 s gives 24000 / 512, truncated to 46.
  const auto blocks = [&](double seconds) { return static_cast<int>(seconds * sampleRate / kBlock); };
  ParameterChanges changes;
  changes.add(kHpfCutoff, {{0, plugin.controller->plainParamToNormalized(kHpfCutoff, 2000.0)}});
  EventList events;
  for (int16_t note : chord) events.noteOn(0, note, 100.5f / 127.0f);  // velocity 100: just under 100.5, rounded
  plugin.process(kBlock, &events, &changes);
  for (int i = 0; i < blocks(0.5); ++i) plugin.process(kBlock);
  changes.clear();
  changes.add(kHpfCutoff, {{0, 0.0}});
  // On this path the process call carries no parameter change, so only what lower did reaches the
  // plug-in.
  if (lower) {
    lower();
    plugin.process(kBlock);
  } else {
    plugin.process(kBlock, nullptr, &changes);
  }
  for (int i = 0; i < blocks(0.25); ++i) plugin.process(kBlock);
  events.clear();
  for (int16_t note : chord) events.noteOff(0, note);
  plugin.process(kBlock, &events);
  for (int i = 0; i < blocks(1.0); ++i) plugin.process(kBlock);
  int sounding = 0;
  // Counts non-zero samples on both channels across the measured tenth of a second.
  for (int i = 0; i < blocks(0.1); ++i) {
    const RenderedBlock block = plugin.process(kBlock);
    for (float y : block.left) sounding += y != 0.0f;
    for (float y : block.right) sounding += y != 0.0f;
  }
  return sounding;
}

EngineReference::EngineReference(double sampleRate) : handle(synth_create()) {
  tovek::start_like_the_plugin(handle, static_cast<float>(sampleRate));
}

EngineReference::~EngineReference() { synth_destroy(handle); }

std::vector<float> EngineReference::render(const std::vector<NoteEvent>& events, int64_t frames) {
  std::vector<MidiNote> notes;
  for (const NoteEvent& e : events) {
    // A host's note-on of velocity 0 is a note-off to the plug-in.
    const bool on = e.on && e.velocity != 0.0f;
    notes.push_back({e.frame, on, static_cast<uint8_t>(e.pitch), velocity127(e.velocity)});
  }
  return renderMidi(notes, frames);
}

std::vector<float> EngineReference::renderMidi(const std::vector<MidiNote>& notes, int64_t frames) {
  const ScopedFlushDenormals flush;
  std::vector<float> out;
  out.reserve(static_cast<size_t>(frames));
  // The events due at a frame are applied in list order before that frame's sample is rendered, so
  // a note-on at frame f is heard from sample f onward.
  for (int64_t frame = 0; frame < frames; ++frame) {
    for (const MidiNote& e : notes) {
      if (e.frame != frame) continue;
      if (e.on) {
        synth_hold_note(handle, e.pitch, e.velocity);
      } else {
        synth_release_note(handle, e.pitch);
      }
    }
    out.push_back(synth_render(handle));
  }
  return out;
}

}  // namespace test_host
