#pragma once
// Drives one engine instance through its plain interface exactly as the plug-in does and
// collects its output.
#include <cstdint>
#include <functional>
#include <vector>

#include "score.hpp"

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

// Called now and then with the number of samples done.
using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

std::vector<float> render_score(const Score& score, const RenderSettings& settings, const Progress& progress = {});

}  // namespace tovek::render
