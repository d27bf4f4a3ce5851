// tovek-profile-plugin: plays notes through the built plug-in as a host does, for profilers.
// Under callgrind (--instr-atstart=no) only the plug-in's process calls of the measured
// blocks are counted, so instructions per voice-sample include the plug-in's per-block and
// per-frame work:
//   tovek-profile-plugin [blocks] [notes] [block size]
// It plays the default patch with max poly 16 at 48 kHz, one voice per note.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host_objects.hpp"
#include "plugin_instance.hpp"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

int main(int argc, char** argv) {
  const int blocks = argc > 1 ? std::atoi(argv[1]) : 10;
  const int notes = argc > 2 ? std::atoi(argv[2]) : 16;
  const int32 size = argc > 3 ? std::atoi(argv[3]) : 256;
  test_host::PluginInstance plugin;
  if (!plugin.created() || plugin.initialize() != kResultOk || !plugin.start(48000.0, size)) {
    std::fprintf(stderr, "the plug-in did not start\n");
    return 1;
  }
  test_host::ParameterChanges changes;
  changes.add(0, {{0, 1.0}});  // max poly 16
  test_host::EventList events;
  for (int n = 0; n < notes; ++n) events.noteOn(0, static_cast<int16>(36 + 3 * n), 100.0f / 127.0f);
  plugin.process(size, &events, &changes);
  for (int i = 0; i < 24000 / size; ++i) plugin.process(size);  // past the attacks

  std::vector<float> left(static_cast<size_t>(size)), right(static_cast<size_t>(size));
  float* channels[2] = {left.data(), right.data()};
  AudioBusBuffers output{};
  output.numChannels = 2;
  output.channelBuffers32 = channels;
  ProcessData data;
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numSamples = size;
  data.numOutputs = 1;
  data.outputs = &output;
  double sum = 0.0;
  for (int b = 0; b < blocks; ++b) {
    CALLGRIND_START_INSTRUMENTATION;
    plugin.processor->process(data);
    CALLGRIND_STOP_INSTRUMENTATION;
    for (float x : left) sum += x;
  }
  std::printf("%d blocks of %d samples, %d voices (sum %.9g)\n", blocks, size, notes, sum);
  plugin.stop();
  return 0;
}
