// Component states from anywhere: a host hands the bytes to setState and then to
// setComponentState, as it does when it opens a project. Whatever the bytes, a state cut short
// must change nothing, the instance must keep playing finite, bounded sound, the state it then
// writes must read back unchanged, and the discrete values the host shows must be the ones the
// engine plays.
#include "fuzz_support.hpp"

#include "host_objects.hpp"
#include "plugin_instance.hpp"
#include "plugin_module.hpp"
#include "render_support.hpp"
#include "state_bytes.hpp"

#include "tovek/engine.h"
#include "tovek/plugin_start.hpp"

#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using tovek_fuzz::require;
using tovek_fuzz::requireSound;

namespace {

constexpr double kRate = 48000.0;
constexpr int64_t kFrames = 1024;
// Every note sounds by then, and a second render as long as the first would double the time
// of an input.
constexpr int64_t kCompareFrames = 512;
// Low, middle and high notes, more of them than a small polyphony holds, one released.
const std::vector<test_host::NoteEvent> kNotes = {{0, true, 0, 1.0f},   {0, true, 60, 0.8f},  {10, true, 127, 0.5f},
                                                  {20, true, 64, 0.7f}, {30, true, 67, 0.6f}, {600, false, 60, 0.0f}};

// The instance's sound against the engine driven directly with what the host shows: the
// discrete values as the host's parameters display them, the others as stored.
void requireShownValuesPlay(test_host::PluginInstance& plugin, const std::vector<uint8_t>& state) {
  test_host::EngineReference engine(kRate);
  for (uint32_t p = 0; p < TOVEK_ENGINE_PARAM_COUNT; ++p) {
    ParamInfo info = param_info(nullptr, p);
    free_c_string(info.units);
    const double shown = plugin.controller->normalizedParamToPlain(p, plugin.controller->getParamNormalized(p));
    const double value = info.discrete ? shown : test_host::stateValue(state, p);
    tovek_fuzz::trace("parameter %u: stored %.17g, shown %.17g", p, test_host::stateValue(state, p), shown);
    engine.setParam(p, value);
  }
  const test_host::Stereo played = test_host::renderPlugin(plugin, kNotes, kCompareFrames);
  const std::vector<float> expected = engine.render(kNotes, kCompareFrames);
  for (size_t i = 0; i < expected.size(); ++i) {
    if (played.left[i] == expected[i]) continue;
    tovek_fuzz::trace("first difference at sample %zu: %.9g played, %.9g expected", i,
                      static_cast<double>(played.left[i]), static_cast<double>(expected[i]));
    break;
  }
  require(played.left == expected, "the engine does not play the values the host shows");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  require(test_host::sharedModule().ok(), "the plug-in module does not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<uint8_t> written;
  {
    test_host::PluginInstance plugin;
    require(plugin.created() && plugin.initialize() == kResultOk && plugin.start(kRate), "no instance");
    // Each reader takes the state whole, or refuses it and changes nothing.
    const bool whole = bytes.size() >= test_host::kStateSize;
    for (tresult (test_host::PluginInstance::*load)(const std::vector<uint8_t>&) :
         {&test_host::PluginInstance::setState, &test_host::PluginInstance::setComponentState}) {
      const std::vector<uint8_t> before = plugin.getState();
      const tresult result = (plugin.*load)(bytes);
      require((result == kResultTrue) == whole, "the result does not say whether the state was taken");
      if (!whole) require(plugin.getState() == before, "a refused state changed the instance");
    }
    const test_host::Stereo out = test_host::renderPlugin(plugin, kNotes, kFrames, 256);
    // The state sets the high-pass before any note; the notes' velocities are at most 127.
    tovek_fuzz::OutputBound bound(2.0);
    for (const test_host::NoteEvent& note : kNotes) {
      if (note.on) bound.noteOn();
    }
    requireSound(out.left.data(), out.left.size(), "left channel", bound);
    requireSound(out.right.data(), out.right.size(), "right channel", bound);
    written = plugin.getState();
    require(written.size() == test_host::kStateSize, "getState failed");
  }
  // Bypass off: a bypassed instance fades its sound out, and that sound is compared with the
  // engine's below.
  test_host::setStateBypass(written, 0);

  test_host::PluginInstance reopened;
  require(reopened.created() && reopened.initialize() == kResultOk && reopened.start(kRate), "no instance");
  require(reopened.setState(written) == kResultTrue, "setState refused a state the plug-in wrote");
  require(reopened.setComponentState(written) == kResultTrue, "setComponentState refused a state the plug-in wrote");
  require(reopened.getState() == written, "a state read back is not written again unchanged");
  requireShownValuesPlay(reopened, written);
  return 0;
}
