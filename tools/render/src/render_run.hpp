#pragma once
// Drives one engine instance through its plain interface exactly as the plug-in does and
// collects its output.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "score.hpp"
#include "tovek/engine.h"
#include "voicecountsinforce.h"

namespace tovek::render {

struct ParamSetting {
  std::uint32_t index = 0;
  double value = 0.0;
};

struct RenderSettings {
  double sample_rate = 44100.0;
  std::uint64_t length = 0;          // samples to render
  std::vector<ParamSetting> params;  // applied in order before the first sample
};

// Plays events in time order on an engine started as the plug-in starts it, a sample at a time,
// so that a caller can read the engine between samples. The events of one sample reach the
// engine as a host's block that starts at that sample brings them to the plug-in: first the
// parameter changes, one value per parameter (its last at that sample, in the order the
// parameters first appear), then the notes in their order. The engine runs with subnormal
// numbers flushed to zero, as in the plug-in's process call.
class ScorePlayer {
 public:
  ScorePlayer(const std::vector<ScoreEvent>& events, double sample_rate);
  ~ScorePlayer();
  ScorePlayer(const ScorePlayer&) = delete;
  ScorePlayer& operator=(const ScorePlayer&) = delete;

  SynthHandle synth() const { return synth_; }
  // A parameter value as the plug-in forwards one: a voice count equal to the one in force is
  // skipped, since setting it would cut every note.
  void set_param(std::uint32_t index, double value);
  // The events at the next sample, then that sample.
  float next();

 private:
  void play(std::size_t begin, std::size_t end);

  const std::vector<ScoreEvent>& events_;
  SynthHandle synth_;
  VoiceCountsInForce voice_counts_;
  std::size_t next_event_ = 0;
  std::uint64_t sample_ = 0;
};

// Called now and then with the number of samples done.
using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Receives the render a block at a time, in order.
using BlockSink = std::function<void(std::span<const float> block)>;

// Renders in blocks of a few thousand samples, so that memory stays flat whatever the length.
void render_score(const Score& score, const RenderSettings& settings, const BlockSink& sink,
                  const Progress& progress = {});
// The whole render in memory, for short ones.
std::vector<float> render_score(const Score& score, const RenderSettings& settings, const Progress& progress = {});

}  // namespace tovek::render
