// A note sequence rendered two ways: through the plug-in as a host plays it, and through the
// engine's plain functions driven the way the plug-in drives them.
#pragma once

#include "plugin_instance.hpp"

#include "tovek/engine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace test_host {

struct NoteEvent {
  int64_t frame;
  bool on;
  int16_t pitch;
  float velocity = 1.0f;  // 0 to 1; the plug-in hands the engine velocity * 127, rounded; 0 is a note-off
};

// A note as the engine receives it: velocity 0 to 127.
struct MidiNote {
  int64_t frame;
  bool on;
  uint8_t pitch;
  uint8_t velocity = 127;
};

struct Stereo {
  std::vector<float> left;
  std::vector<float> right;
};

// Plays the events at their frames through blocks of blockSize samples.
Stereo renderPlugin(PluginInstance& plugin, const std::vector<NoteEvent>& events, int64_t frames,
                    int32_t blockSize = 512);

class EngineReference {
 public:
  // Created, initialised, given the 72 initial values as the plug-in stores them (32-bit
  // floats), then set to 44100 Hz and to the host's rate, as the plug-in's first setup and
  // activation do.
  explicit EngineReference(double sampleRate = 48000.0);
  ~EngineReference();

  EngineReference(const EngineReference&) = delete;
  EngineReference& operator=(const EngineReference&) = delete;

  void setParam(uint32_t index, double value) { synth_set_param(handle, index, value); }
  // Renders with subnormals flushed, as the plug-in's process call does.
  std::vector<float> render(const std::vector<NoteEvent>& events, int64_t frames);
  std::vector<float> renderMidi(const std::vector<MidiNote>& notes, int64_t frames);

 private:
  SynthHandle handle;
};

// The low-pass cutoff's amount of envelope 1 (the second "mod"): at 1 the cutoff follows
// envelope 1, so that its release time is heard as well as envelope 0's.
inline constexpr Steinberg::Vst::ParamID kEnv1OnCutoff = 44;

// C1 and C2 at full velocity through a started plug-in, in blocks of 512 samples, released after
// a tenth of a second and followed for a quarter of a second in all; `first` goes with the first
// block, before the notes, as a host sends its values.
Stereo playReleasedNotes(PluginInstance& plugin, double sampleRate, ParameterChanges& first);

// C4, E4 and G4 at velocity 100 through a started plug-in (blocks of 512 samples) with the output
// high-pass at 2 kHz, set back to 0 Hz while they sound: by `lower`, called between blocks, or,
// when it is empty, by the normalized 0 in a process call. Returns how many samples, on either
// channel, are not exactly 0 in the tenth of a second that follows a second after the release.
int soundingAfterAChordOverALoweredHighPass(PluginInstance& plugin, double sampleRate,
                                            const std::function<void()>& lower = {});

// Velocity as the plug-in passes it on.
uint8_t velocity127(float velocity);

}  // namespace test_host
