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

struct Sounding {
  int blocks = 0;
  int sounding = 0;
  float peak = 0.0f;
};

// With a note held, loads two states in turn, through both readers, while another thread plays
// blocks; counts the blocks whose second half sounds (above -60 dBFS). The first half is left
// out: it may hold what a state switch itself lets through, the voice's filter still ringing
// from the sources of the state before, or a bypass fade.
Sounding playWhileLoading(PluginInstance& plugin, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                          int loads, int32 blockSize) {
  constexpr float kSilence = 0.001f;
  EXPECT_EQ(plugin.setState(a), kResultTrue);
  EventList note;
  note.noteOn(0, 60, 1.0f);
  plugin.process(blockSize, &note);

  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  Sounding result;
  std::thread audio([&] {
    int n = 0;
    while (!stop.load()) {
      const RenderedBlock block = plugin.process(blockSize);
      float blockPeak = 0.0f;
      for (size_t i = block.left.size() / 2; i < block.left.size(); ++i)
        blockPeak = std::max(blockPeak, std::fabs(block.left[i]));
      if (!(blockPeak <= kSilence)) ++result.sounding;
      result.peak = std::max(result.peak, blockPeak);
      blocks.store(++n);
    }
  });
  for (int i = 0; i < loads || blocks.load() < 200; ++i) {
    const std::vector<uint8_t>& state = i % 2 ? b : a;
    if ((i / 2) % 2) {
      plugin.setComponentState(state);
    } else {
      plugin.setState(state);
    }
  }
  stop.store(true);
  audio.join();
  result.blocks = blocks.load();
  return result;
}

// A state reaches the sound whole: two states each silent alone, loaded in turn while the audio
// thread plays small blocks. A block that took part of one and part of the other would sound.
TEST_F(Concurrency, AStateLoadedWhileProcessingIsPlayedWholeOrNotAtAll) {
  const SilentStates states = silentStates(plugin.getState());
  const Sounding played = playWhileLoading(plugin, states.a, states.b, 20000, 64);
  EXPECT_EQ(played.sounding, 0) << "of " << played.blocks << " blocks; peak " << played.peak;
}

// The bypass state travels with the values: A sounds but is bypassed, B is not bypassed but has
// its master volume at 0. At 8 kHz the bypass fade lasts 40 samples, within the first half of a
// 128-sample block.
TEST_F(Concurrency, ALoadedStatesBypassReachesTheSoundWithItsValues) {
  plugin.stop();
  ASSERT_TRUE(plugin.start(8000.0, 128));
  std::vector<uint8_t> a = plugin.getState();
  std::vector<uint8_t> b = a;
  setStateBypass(a, 1);
  setStateValue(b, 3, 0.0);  // master volume
  const Sounding played = playWhileLoading(plugin, a, b, 10000, 128);
  EXPECT_EQ(played.sounding, 0) << "of " << played.blocks << " blocks; peak " << played.peak;
}

}  // namespace
}  // namespace test_host
