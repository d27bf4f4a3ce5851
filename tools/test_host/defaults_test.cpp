// A default is the default everywhere: a host that sets a parameter to the default the plug-in
// states for it hears a fresh instance.
#include "fixtures.hpp"
#include "render_support.hpp"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

constexpr double kRate = 48000.0;
constexpr ParamID kRelease0 = 50;
constexpr ParamID kRelease1 = 54;

std::string title(const ParameterInfo& info) {
  char text[128];
  UString(const_cast<TChar*>(info.title), 128).toAscii(text, sizeof text);
  return text + (" (" + std::to_string(info.id) + ")");
}

// A started instance playing the notes, with envelope 1 on the cutoff (unless `id` is the
// cutoff's envelope 1 amount itself) and `id` at `normalized` when that is given.
Stereo played(double rate, ParamID id, const double* normalized) {
  PluginInstance plugin;
  if (plugin.initialize() != kResultOk || !plugin.start(rate)) return {};
  ParameterChanges first;
  if (id != kEnv1OnCutoff) first.add(kEnv1OnCutoff, {{0, 1.0}});
  if (normalized) first.add(id, {{0, *normalized}});
  return playReleasedNotes(plugin, rate, first);
}

// Every parameter the host lists: the synthesizer's own (the two release times among them,
// whose default lies below the engine table's minimum), the editor's, the MIDI controllers'
// and "Bypass".
TEST(HostDefaults, EveryHostParameterSetToItsStatedDefaultPlaysAsAFreshInstance) {
  PluginInstance lister;
  ASSERT_EQ(lister.initialize(), kResultOk);
  const int32 count = lister.controller->getParameterCount();
  ASSERT_EQ(count, 80 + 130 + 1);
  const Stereo fresh = played(kRate, 0, nullptr);
  const Stereo freshWithoutEnv1 = played(kRate, kEnv1OnCutoff, nullptr);
  ASSERT_FALSE(fresh.left.empty());
  for (int32 i = 0; i < count; ++i) {
    ParameterInfo info{};
    ASSERT_EQ(lister.controller->getParameterInfo(i, info), kResultOk);
    SCOPED_TRACE(title(info));
    const Stereo reset = played(kRate, info.id, &info.defaultNormalizedValue);
    const Stereo& expected = info.id == kEnv1OnCutoff ? freshWithoutEnv1 : fresh;
    EXPECT_EQ(reset.left, expected.left);
    EXPECT_EQ(reset.right, expected.right);
  }
}

struct BottomCase {
  const char* what;
  double normalized;  // NaN: the normalized value of the table's old minimum, 0.001 s
  bool fresh;         // plays as a fresh instance; else as the time the host shows
};

struct ReleaseBottomCase {
  ParamID id;
  double rate;
  BottomCase at;
};

void PrintTo(const ReleaseBottomCase& c, std::ostream* os) { *os << c.id << " " << c.rate << " " << c.at.what; }

class ReleaseBottom : public ::testing::TestWithParam<ReleaseBottomCase> {};

float peak(const std::vector<float>& samples, size_t from, size_t to) {
  float m = 0.0f;
  for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(samples[i]));
  return m;
}

// Just under the bottom of a release time's range, at it, and just over it, where the times
// below the table's old minimum of 1 ms begin: each plays what the host shows, no sample
// exceeds the held notes, and silence follows the release.
TEST_P(ReleaseBottom, PlaysWhatTheHostShowsAndEndsInSilence) {
  const ReleaseBottomCase& c = GetParam();
  PluginInstance shower;
  ASSERT_EQ(shower.initialize(), kResultOk);
  const double normalized =
      std::isnan(c.at.normalized) ? shower.controller->plainParamToNormalized(c.id, 0.001) : c.at.normalized;
  const Stereo out = played(c.rate, c.id, &normalized);
  ASSERT_FALSE(out.left.empty());
  const auto held = static_cast<int64_t>(0.1 * c.rate);  // as playReleasedNotes holds them
  if (c.at.fresh) {
    EXPECT_EQ(out.left, played(c.rate, c.id, nullptr).left);
  } else {
    const double seconds = shower.controller->normalizedParamToPlain(c.id, normalized);
    EXPECT_GT(seconds, 0.0);  // not the default's declick
    EXPECT_LT(seconds, 0.0011);
    EngineReference engine(c.rate);
    engine.setParam(kEnv1OnCutoff, 1.0);
    engine.setParam(c.id, seconds);
    EXPECT_EQ(out.left, engine.render({{0, true, 24}, {0, true, 36}, {held, false, 24}, {held, false, 36}},
                                      static_cast<int64_t>(out.left.size())));
  }
  const auto released = static_cast<size_t>(held);
  const auto quiet = static_cast<size_t>(0.15 * c.rate);
  EXPECT_LE(peak(out.left, released, out.left.size()), peak(out.left, 0, released));
  EXPECT_EQ(peak(out.left, quiet, out.left.size()), 0.0f);
}

std::vector<ReleaseBottomCase> releaseBottomCases() {
  const BottomCase at[] = {
      {"under", -0.25, true},
      {"at", 0.0, true},
      {"just_over", 1e-6, false},
      {"old_minimum", std::nan(""), false},
  };
  std::vector<ReleaseBottomCase> cases;
  for (ParamID id : {kRelease0, kRelease1}) {
    for (double rate : {44100.0, 48000.0, 96000.0}) {
      for (const BottomCase& a : at) cases.push_back({id, rate, a});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseBottom, ::testing::ValuesIn(releaseBottomCases()), [](const auto& testInfo) {
  const ReleaseBottomCase& c = testInfo.param;
  return "env" + std::to_string(c.id == kRelease0 ? 0 : 1) + "_" + std::to_string(static_cast<int>(c.rate)) + "_" +
         c.at.what;
});

}  // namespace
}  // namespace test_host
