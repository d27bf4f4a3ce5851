// Process calls as hosts make them, and as careless ones do: a set-up at any rate (taken only
// when hosts use it), any event offsets, pitches, channels and velocities, parameter changes for
// any id with any value, blocks of any length up to the set-up's maximum, mono or stereo. Every
// value a host sends is held to its range by the plug-in, so every sample must stay finite and
// bounded.
#include "fuzz_support.hpp"

#include "host_objects.hpp"
#include "plugin_instance.hpp"
#include "plugin_module.hpp"

#include <cstdint>
#include <limits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using tovek_fuzz::require;
using tovek_fuzz::requireSound;
using tovek_fuzz::trace;

namespace {

int32 eventOffset(FuzzedDataProvider& in, int32 numSamples) {
  if (in.ConsumeIntegralInRange(0, 7) == 0) return in.ConsumeIntegral<int32>();
  return in.ConsumeIntegralInRange<int32>(-2, numSamples + 2);
}

int16 pitch(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return in.ConsumeIntegral<int16>();
    case 1: return 0;
    case 2: return 127;
    default: return in.ConsumeIntegralInRange<int16>(0, 127);
  }
}

float unitOrAny(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 7) == 0) return in.ConsumeFloatingPoint<float>();
  return in.ConsumeProbability<float>();
}

// Faults live at the ends of ranges: half the values are an end.
double normalizedOrAny(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return in.ConsumeFloatingPoint<double>();
    case 1:
    case 2: return 0.0;
    case 3:
    case 4: return 1.0;
    default: return in.ConsumeProbability<double>();
  }
}

ParamID parameterId(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return in.ConsumeIntegral<ParamID>();
    case 1: return in.ConsumeIntegralInRange<ParamID>(1000, 1129);      // MIDI controllers
    case 2: return in.ConsumeIntegralInRange<ParamID>(131077, 132006);  // editor parameters
    case 3: return 0x20000;                                             // bypass
    default: return in.ConsumeIntegralInRange<ParamID>(0, 72);          // the engine's table
  }
}

void addEvents(FuzzedDataProvider& in, test_host::EventList& events, int32 numSamples, tovek_fuzz::OutputBound& bound) {
  const int count = in.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < count; ++i) {
    const int32 offset = eventOffset(in, numSamples);
    const int16 channel = in.ConsumeIntegralInRange<int16>(-1, 16);
    const int16 note = pitch(in);
    const float value = unitOrAny(in);
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0:
      case 1:
        trace("  note-on %d at %d, channel %d, velocity %g", note, offset, channel, static_cast<double>(value));
        events.noteOn(offset, note, value, channel);
        bound.noteOn();
        break;
      case 2:
        trace("  note-off %d at %d, channel %d", note, offset, channel);
        events.noteOff(offset, note, channel);
        break;
      default: {
        trace("  poly pressure %d at %d, channel %d, pressure %g", note, offset, channel, static_cast<double>(value));
        Event e{};
        e.type = Event::kPolyPressureEvent;
        e.sampleOffset = offset;
        e.polyPressure.channel = channel;
        e.polyPressure.pitch = note;
        e.polyPressure.pressure = value;
        events.addEvent(e);
        break;
      }
    }
  }
}

void addChanges(FuzzedDataProvider& in, test_host::ParameterChanges& changes, int32 numSamples,
                tovek_fuzz::OutputBound& bound) {
  const int count = in.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < count; ++i) {
    std::vector<std::pair<int32, double>> points(in.ConsumeIntegralInRange<size_t>(0, 3));
    for (auto& point : points) point = {eventOffset(in, numSamples), normalizedOrAny(in)};
    const ParamID id = parameterId(in);
    for (const auto& point : points) trace("  parameter %u = %g at %d", id, point.second, point.first);
    bound.paramChanged(id);
    changes.add(id, std::move(points));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  require(test_host::sharedModule().ok(), "the plug-in module does not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  test_host::PluginInstance plugin;
  require(plugin.created() && plugin.initialize() == kResultOk, "no instance");

  const double rate = in.ConsumeIntegralInRange(0, 3) == 0 ? tovek_fuzz::pickAnyRate(in) : tovek_fuzz::pickHostRate(in);
  const auto maxBlock = in.ConsumeIntegralInRange<int32>(1, 512);
  const bool stereo = in.ConsumeIntegralInRange(0, 3) != 0;
  const SpeakerArrangement output = stereo ? SpeakerArr::kStereo : SpeakerArr::kMono;
  trace("rate %g, blocks up to %d, %s", rate, maxBlock, stereo ? "stereo" : "mono");
  const bool started = plugin.start(rate, maxBlock, output);
  require(started == tovek_fuzz::isHostRate(rate),
          started ? "a rate hosts do not use was taken" : "a host rate was refused");
  if (!started) {
    // A refusal leaves nothing behind: the host tries again at a usable rate.
    const double usable = tovek_fuzz::pickHostRate(in);
    trace("refused; rate %g", usable);
    require(plugin.start(usable, maxBlock, output), "a host rate was refused after a refusal");
  }

  // The plug-in hands the engine velocities of 0 to 127.
  tovek_fuzz::OutputBound bound(2.0);
  for (int b = 0; b < 16 && in.remaining_bytes() > 0; ++b) {
    const auto numSamples = in.ConsumeIntegralInRange<int32>(0, maxBlock);
    trace("block of %d", numSamples);
    test_host::EventList events;
    test_host::ParameterChanges changes;
    addEvents(in, events, numSamples, bound);
    if (b == 0) {
      // A patch first, as automation of many parameters at once gives one.
      for (ParamID id = 0; id <= 72; ++id) {
        if (!in.ConsumeBool()) continue;
        const double value = normalizedOrAny(in);
        trace("  parameter %u = %g", id, value);
        bound.paramChanged(id);
        changes.add(id, {{0, value}});
      }
    }
    addChanges(in, changes, numSamples, bound);
    const int channels = in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegralInRange(0, 2) : 2;
    const test_host::RenderedBlock block = plugin.process(numSamples, &events, &changes, channels);
    require(block.result == kResultOk, "process did not answer kResultOk");
    if (channels >= 1) requireSound(block.left.data(), block.left.size(), "left channel", bound);
    if (channels >= 2 && stereo) requireSound(block.right.data(), block.right.size(), "right channel", bound);
  }
  return 0;
}
