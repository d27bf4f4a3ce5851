// Scores for the render tool. Parsing either gives a score or a ScoreError naming the line;
// every parameter value that reaches the engine lies where the plug-in would hold it, and the
// first samples of the render stay finite and bounded.
#include "fuzz_support.hpp"

#include "param_lookup.hpp"
#include "render_length.hpp"
#include "render_run.hpp"
#include "score.hpp"

#include "tovek/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using namespace tovek::render;
using tovek_fuzz::require;
using tovek_fuzz::requireSound;

namespace {

// Enough to hear every event of a short score; a long render adds nothing but time.
constexpr std::uint64_t kMostSamples = 4096;

// In the range widened to the default, and whole for a whole-numbered entry.
bool heldAsThePluginHolds(const ScoreEvent& e) {
  if (e.kind != ScoreEvent::Kind::Param) return true;
  ParamInfo info = param_info(nullptr, e.param);
  free_c_string(info.units);
  const bool inRange =
      e.value >= std::min(info.min, info.default_value) && e.value <= std::max(info.max, info.default_value);
  return inRange && (info.discrete == 0 || std::floor(e.value) == e.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const double rate = tovek_fuzz::pickHostRate(in);
  const std::string text = in.ConsumeRemainingBytesAsString();

  Score score;
  try {
    score = parse_score(text, rate);
  } catch (const ScoreError&) {
    return 0;
  }
  require(std::is_sorted(score.events.begin(), score.events.end(),
                         [](const ScoreEvent& a, const ScoreEvent& b) { return a.sample < b.sample; }),
          "events out of time order");
  require(std::all_of(score.events.begin(), score.events.end(), heldAsThePluginHolds),
          "a parameter value outside where the plug-in holds it");

  RenderSettings settings;
  settings.sample_rate = rate;
  try {
    settings.length = render_length(score, 0, static_cast<std::uint32_t>(rate), WavFormat::Float32);
  } catch (const RenderTooLong&) {
    settings.length = kMostSamples;
  }
  settings.length = std::min(settings.length, kMostSamples);
  const std::vector<float> samples = render_score(score, settings);
  // Scores hold velocities to 127, as the plug-in does.
  tovek_fuzz::OutputBound bound(2.0);
  for (const ScoreEvent& e : score.events) {
    if (e.sample >= settings.length) break;
    if (e.kind == ScoreEvent::Kind::NoteOn) bound.noteOn();
    if (e.kind == ScoreEvent::Kind::Param) bound.paramChanged(e.param);
  }
  requireSound(samples.data(), samples.size(), "render", bound);
  return 0;
}
