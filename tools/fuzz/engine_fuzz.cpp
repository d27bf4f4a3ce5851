// The engine's plain functions, called in any order the shell could call them. With every value
// in its parameter's range the output must stay finite and bounded; with free values (anything a
// 64-bit float holds, notes above 127) only the sanitizers judge.
#include "fuzz_support.hpp"

#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

#include <cstdint>

using tovek_fuzz::requireSound;
using tovek_fuzz::trace;

namespace {

constexpr uint32_t kTableSize = 73;

// Faults live at the ends of ranges: half the values are an end.
double valueFor(FuzzedDataProvider& in, uint32_t index, bool inRange) {
  if (!inRange) return in.ConsumeFloatingPoint<double>();
  ParamInfo info = param_info(nullptr, index);
  free_c_string(info.units);
  const double lowest = info.min < info.default_value ? info.min : info.default_value;
  const double highest = info.max > info.default_value ? info.max : info.default_value;
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return lowest;
    case 1: return highest;
    case 2: return info.default_value;
    default: return in.ConsumeFloatingPointInRange(lowest, highest);
  }
}

uint8_t note(FuzzedDataProvider& in, bool inRange) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return 0;
    case 1: return 127;
    default: return inRange ? in.ConsumeIntegralInRange<uint8_t>(0, 127) : in.ConsumeIntegral<uint8_t>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool inRange = in.ConsumeBool();
  SynthHandle synth = synth_create();
  const double startRate = tovek_fuzz::pickHostRate(in);
  trace("%s values, rate %g", inRange ? "in-range" : "free", startRate);
  tovek::start_like_the_plugin(synth, static_cast<float>(startRate));
  // A patch first, as a loaded state gives one; then calls in any order.
  for (uint32_t index = 0; index < TOVEK_ENGINE_PARAM_COUNT; ++index) {
    if (!in.ConsumeBool()) continue;
    const double value = valueFor(in, index, inRange);
    trace("synth_set_param %u %g", index, value);
    synth_set_param(synth, index, value);
  }

  // Velocities up to 255 reach the engine through this interface.
  tovek_fuzz::OutputBound bound(4.0);
  float block[512];
  for (int op = 0; op < 64 && in.remaining_bytes() > 0; ++op) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0: {
        // The shell sends 0 to 71; 72 reaches the engine through no path but is accepted.
        const auto index = in.ConsumeIntegralInRange<uint32_t>(0, kTableSize - 1);
        const double value = valueFor(in, index, inRange);
        trace("synth_set_param %u %g", index, value);
        synth_set_param(synth, index, value);
        bound.paramChanged(index);
        break;
      }
      case 1: {
        const uint8_t key = note(in, inRange);
        const auto velocity = in.ConsumeIntegral<uint8_t>();
        trace("synth_hold_note %u %u", key, velocity);
        synth_hold_note(synth, key, velocity);
        bound.noteOn();
        break;
      }
      case 2: {
        const uint8_t key = note(in, inRange);
        trace("synth_release_note %u", key);
        synth_release_note(synth, key);
        break;
      }
      case 3: {
        const auto count = in.ConsumeIntegralInRange<size_t>(1, sizeof block / sizeof block[0]);
        trace("synth_render x %zu", count);
        for (size_t i = 0; i < count; ++i) block[i] = synth_render(synth);
        if (inRange) requireSound(block, count, "synth_render", bound);
        break;
      }
      case 4: {
        const double rate = inRange ? tovek_fuzz::pickHostRate(in) : tovek_fuzz::pickAnyRate(in);
        trace("synth_set_sample_rate %g", rate);
        synth_set_sample_rate(synth, static_cast<float>(rate));
        break;
      }
      case 5:
        trace("synth_init");
        synth_init(synth);
        break;
      case 6:
        if (in.ConsumeBool()) {
          trace("synth_all_notes_off");
          synth_all_notes_off(synth);
        } else {
          trace("synth_all_sound_off");
          synth_all_sound_off(synth);
        }
        break;
      default: {
        const double value = synth_get_param(synth, in.ConsumeIntegralInRange<uint32_t>(0, kTableSize - 1));
        (void)value;
        break;
      }
    }
  }
  synth_destroy(synth);
  return 0;
}
