// The audio thread processes while the main thread loads states and sets parameters, as hosts
// do. Run under ThreadSanitizer this shows whether the two threads ever race.
#include "fixtures.hpp"
#include "state_bytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

using Concurrency = PlayingPlugin;

TEST_F(Concurrency, StateLoadsAndControllerChangesWhileProcessing) {
  std::vector<uint8_t> state = plugin.getState();
  ASSERT_EQ(state.size(), kStateSize);
  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  bool finite = true;

  std::thread audio([&] {
    int n = 0;
    while (!stop.load()) {
      EventList events;
      ParameterChanges changes;
      events.noteOn(n % 512, static_cast<int16>(48 + n % 24), 1.0f);
      events.noteOff((n * 7) % 512, static_cast<int16>(48 + (n + 12) % 24));
      changes.add(static_cast<ParamID>(n % 72), {{0, (n % 10) / 10.0}});
      changes.add(0x20000, {{0, n % 2 ? 1.0 : 0.0}});
      changes.add(1001, {{0, 0.5}});
      RenderedBlock block = plugin.process(256, &events, &changes);
      for (float s : block.left) finite = finite && std::isfinite(s);
      ++n;
      blocks.store(n);
    }
  });

  for (int i = 0; blocks.load() < 200 || i < 200; ++i) {
    std::vector<uint8_t> edited = state;
    setStateValue(edited, 0, 1.0 + i % 16);
    setStateValue(edited, 3, (i % 5) / 5.0);
    setStateValue(edited, 40, 100.0 * (i % 100));
    if (i % 2) {
      plugin.setState(edited);
    } else {
      plugin.setComponentState(edited);
    }
    plugin.controller->setParamNormalized(static_cast<ParamID>(i % 80), (i % 7) / 7.0);
    EXPECT_EQ(plugin.getState().size(), kStateSize);
  }
  stop.store(true);
  audio.join();
  EXPECT_TRUE(finite);
}

// A state reaches the sound whole: with a note held, two states that are each silent alone are
// loaded in turn, through both readers, while the audio thread plays small blocks. A block that
// took part of one state and part of the other would sound.
TEST_F(Concurrency, AStateLoadedWhileProcessingIsPlayedWholeOrNotAtAll) {
  constexpr int kLoads = 20000;
  constexpr int32 kBlock = 64;
  constexpr float kSilence = 0.001f;  // -60 dBFS
  const SilentStates states = silentStates(plugin.getState());
  ASSERT_EQ(plugin.setState(states.a), kResultTrue);
  EventList note;
  note.noteOn(0, 60, 1.0f);
  plugin.process(kBlock, &note);

  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  int sounding = 0;
  float peak = 0.0f;
  std::thread audio([&] {
    int n = 0;
    while (!stop.load()) {
      const RenderedBlock block = plugin.process(kBlock);
      // The voice's filter may still ring from the sources of B for a few samples of A; the
      // second half of a block is clear of that.
      float blockPeak = 0.0f;
      for (size_t i = block.left.size() / 2; i < block.left.size(); ++i)
        blockPeak = std::max(blockPeak, std::fabs(block.left[i]));
      if (!(blockPeak <= kSilence)) ++sounding;
      peak = std::max(peak, blockPeak);
      blocks.store(++n);
    }
  });
  for (int i = 0; i < kLoads || blocks.load() < 200; ++i) {
    const std::vector<uint8_t>& state = i % 2 ? states.b : states.a;
    if ((i / 2) % 2) {
      plugin.setComponentState(state);
    } else {
      plugin.setState(state);
    }
  }
  stop.store(true);
  audio.join();
  EXPECT_EQ(sounding, 0) << "of " << blocks.load() << " blocks; peak " << peak;
}

}  // namespace
}  // namespace test_host
