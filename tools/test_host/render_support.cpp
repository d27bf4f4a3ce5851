#include "render_support.hpp"

#include "kit/denormals.h"
#include "tovek/plugin_start.hpp"

#include <algorithm>

namespace test_host {

uint8_t velocity127(float velocity) {
  const double scaled = static_cast<double>(velocity) * 127.0;
  return !(scaled > 0.0) ? 0 : scaled >= 127.0 ? 127 : static_cast<uint8_t>(scaled + 0.5);
}

Stereo renderPlugin(PluginInstance& plugin, const std::vector<NoteEvent>& events, int64_t frames, int32_t blockSize) {
  Stereo out;
  for (int64_t start = 0; start < frames; start += blockSize) {
    const auto length = static_cast<int32_t>(std::min<int64_t>(blockSize, frames - start));
    EventList list;
    for (const NoteEvent& e : events) {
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

EngineReference::EngineReference(double sampleRate) : handle(synth_create()) {
  tovek::start_like_the_plugin(handle, static_cast<float>(sampleRate));
}

EngineReference::~EngineReference() { synth_destroy(handle); }

std::vector<float> EngineReference::render(const std::vector<NoteEvent>& events, int64_t frames) {
  std::vector<MidiNote> notes;
  for (const NoteEvent& e : events) {
    notes.push_back({e.frame, e.on, static_cast<uint8_t>(e.pitch), velocity127(e.velocity)});
  }
  return renderMidi(notes, frames);
}

std::vector<float> EngineReference::renderMidi(const std::vector<MidiNote>& notes, int64_t frames) {
  const ScopedFlushDenormals flush;
  std::vector<float> out;
  out.reserve(static_cast<size_t>(frames));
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
