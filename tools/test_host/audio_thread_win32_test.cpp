// The audio thread must not allocate, and a host may hand processing to a thread of its own at
// any time. On Windows, asking which thread runs through the C++ library allocates the first time
// on each thread (its threading library keeps a record per thread), so the first block a new
// thread processes is where an allocation would show.
#include "fixtures.hpp"
#include "heap_win32.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <vector>

namespace test_host {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

struct ProcessCall {
  IAudioProcessor* processor = nullptr;
  ProcessData* data = nullptr;
  tresult result = kResultFalse;
  std::ptrdiff_t heapBefore = 0;
  std::ptrdiff_t heapAfter = 0;
};

DWORD WINAPI processOnce(LPVOID context) {
  auto* call = static_cast<ProcessCall*>(context);
  heapInUse();  // whatever the walk itself sets up for this thread, before the count
  call->heapBefore = heapInUse();
  call->result = call->processor->process(*call->data);
  call->heapAfter = heapInUse();
  return 0;
}

using AudioThread = PlayingPlugin;

TEST_F(AudioThread, TheFirstBlockOnANewHostThreadAllocatesNothing) {
  std::vector<float> left(256), right(256);
  float* channels[2] = {left.data(), right.data()};
  AudioBusBuffers output{};
  output.numChannels = 2;
  output.channelBuffers32 = channels;
  EventList events;
  events.noteOn(0, 60, 1.0f);
  // A parameter change too: the core asks which thread it runs on to pass it to the engine.
  ParameterChanges changes;
  changes.add(40, {{0, 0.3}});
  ProcessData data;
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numSamples = 256;
  data.numOutputs = 1;
  data.outputs = &output;
  data.inputEvents = &events;
  data.inputParameterChanges = &changes;
  ASSERT_EQ(plugin.processor->process(data), kResultOk);  // the first block of all, on this thread

  for (int thread = 0; thread < 3; ++thread) {
    ProcessCall call{plugin.processor, &data};
    HANDLE handle = CreateThread(nullptr, 0, processOnce, &call, 0, nullptr);
    ASSERT_NE(handle, nullptr);
    WaitForSingleObject(handle, INFINITE);
    CloseHandle(handle);
    EXPECT_EQ(call.result, kResultOk);
    EXPECT_EQ(call.heapAfter - call.heapBefore, 0) << "bytes kept by a block on new thread " << thread;
  }
}

}  // namespace
}  // namespace test_host
