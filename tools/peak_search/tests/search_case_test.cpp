/*
 * Checks that cases built by the peak search can be replayed by the render tool and stay within
 * what the plug-in accepts. The first test turns random and mutated cases into score text, parses
 * that text back, renders it with render_score, and requires the result to match measure's own
 * render bit for bit. The second test runs 3000 cases with one entry fixed and a narrowed rate
 * range. It checks the bounds on rate, length, notes and changes, and requires every parameter
 * value to come through hold_in_range unmoved and as an exact float.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "measure.hpp"
#include "param_lookup.hpp"
#include "render_run.hpp"
#include "score.hpp"
#include "search_case.hpp"

namespace tovek::peak_search {
namespace {

// Sets max_seconds to 0.05 and max_samples to 6000, so that each of the many cases in these tests
// renders quickly.
SearchSpace short_renders() {
  SearchSpace s;
  s.max_seconds = 0.05;
  s.max_samples = 6000;
  return s;
}

// What the search reports must be what tovek-render plays from the printed score.
TEST(PeakSearch, ACasesScorePlaysItSampleForSample) {
  CaseMaker maker(short_renders(), 7);
  SearchCase c = maker.random_case();
  for (int i = 0; i < 24; ++i) {
    // Every fourth step starts a fresh case and the others mutate the previous one, so both ways
    // of building a case are covered.
    c = i % 4 == 0 ? maker.random_case() : maker.mutate(c);
    const std::string text = score_text(c);
    SCOPED_TRACE(text);
    const render::Score score = render::parse_score(text, c.rate);
    // Any warning would mean parse_score held or moved a value, so the played score would differ
    // from the case. The streamed front() is evaluated only when the assertion fails, that is,
    // when the vector is not empty.
    ASSERT_TRUE(score.warnings.empty()) << score.warnings.front();
    ASSERT_EQ(score.end, c.length);
    render::RenderSettings settings;
    settings.sample_rate = c.rate;
    settings.length = *score.end;
    const std::vector<float> played = render::render_score(score, settings);
    std::vector<float> measured;
    const Measure m = measure(c, &measured);
    ASSERT_EQ(played.size(), measured.size());
    // memcmp compares bits, so NaN samples and signed zeros must also match, which an element-wise
    // float == would not require.
    ASSERT_EQ(std::memcmp(played.data(), measured.data(), played.size() * sizeof(float)), 0);
    EXPECT_GE(m.peak, m.per_voice);
  }
}

TEST(PeakSearch, CasesHoldValuesWhereThePluginHoldsThemAndKeepFixedOnes) {
  SearchSpace space = short_renders();
  // Entry 41 is pinned to 0.25; the loop below checks that neither the case's initial params nor
  // any change carries another value for it.
  space.fixed[41] = true;  // "lpf res"
  space.fixed_value[41] = 0.25;
  space.min_rate = 44100;
  space.max_rate = 96000;
  space.max_notes = 3;
  CaseMaker maker(space, 3);
  SearchCase c = maker.random_case();
  auto check_value = [](std::uint32_t index, double v) {
    const render::HeldValue held = render::hold_in_range(index, v);
    EXPECT_TRUE(held.warning.empty()) << held.warning;
    // The value must already be exact at float precision, the precision of the plug-in's 32-bit
    // parameter objects, or printing it and reading it back could give other bits.
    EXPECT_EQ(static_cast<double>(static_cast<float>(v)), v) << index;
  };
  for (int i = 0; i < 3000; ++i) {
    // Every 50th step restarts from a fresh case, so mutations never drift for more than 49 steps.
    c = i % 50 == 0 ? maker.random_case() : maker.mutate(c);
    ASSERT_GE(c.rate, 44100u);
    ASSERT_LE(c.rate, 96000u);
    ASSERT_GE(c.length, 1u);
    ASSERT_LE(c.length, space.max_samples);
    ASSERT_GE(c.notes.size(), 1u);
    ASSERT_LE(c.notes.size(), 3u);
    for (std::uint32_t p = 0; p < PARAMS; ++p) check_value(p, c.params[p]);
    ASSERT_EQ(c.params[41], 0.25);
    for (const NoteEvent& n : c.notes) {
      ASSERT_LT(n.on, c.length);
      ASSERT_LE(n.on, n.off);
      ASSERT_LT(n.note, 128);
      ASSERT_LT(n.velocity, 128);
    }
    for (const ParamChange& p : c.changes) {
      ASSERT_LT(p.at, c.length);
      check_value(p.index, p.value);
      if (p.index == 41) {
        ASSERT_EQ(p.value, 0.25);
      }
    }
  }
}

}  // namespace
}  // namespace tovek::peak_search
