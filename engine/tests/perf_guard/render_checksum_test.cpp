// The engine's exact output for demanding scenarios, pinned by a checksum of every 64-bit
// sample: a speed-up of the render path must leave the sound bit for bit as it is.
//
// The checksums hold on every x86-64 processor because the test program runs on the C
// library's baseline sin, tan, exp2 and the rest (tools/baseline_math/): the variants glibc
// picks on a processor with fused multiply-add round some results differently in the last
// place. To record a checksum, run this program as it is (it switches to the baseline maths
// itself; under qemu-x86_64 -cpu Nehalem it is already there) and copy the value the failure
// names: `engine/engine_tests --gtest_filter='RenderChecksum.*'`.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "../aspik_handle/plugin_start.hpp"
#include "baseline_math.hpp"
#include "tovek/engine.h"

namespace {

struct Event {
  std::uint32_t sample;
  enum Kind : std::uint8_t { On, Off, Param } kind;
  std::uint32_t a;  // note or table index
  double b;         // velocity or value
};

// Table indexes.
// clang-format off
enum : std::uint32_t {
  MAX_POLY = 0, UNISON = 1, MASTER_PITCH = 4, MASTER_OCTAVE = 5, GLIDE = 8, SUB = 12, NOISE = 13,
  OSC0_PITCH_ENV0 = 24, OSC0_TONE_ENV0 = 25, OSC0_PITCH_ENV1 = 26, OSC0_PITCH_LFO0 = 28,
  OSC0_TONE_LFO1 = 31, OSC1_PITCH_ENV0 = 32, OSC1_TONE_ENV0 = 33, OSC1_TONE_LFO0 = 37,
  OSC1_PITCH_LFO1 = 38, LPF_CUTOFF = 40, LPF_RES = 41, LPF_KBD = 42, LPF_ENV0 = 43, LPF_LFO0 = 45,
  LPF_LFO1 = 46, ENV0_A = 47, ENV0_D = 48, ENV0_S = 49, ENV0_R = 50, ENV1_D = 52, ENV1_S = 53,
  ENV0_RETRIGGER = 55, LFO0_RATE = 57, LFO1_RATE = 58, LFO0_SINE = 60, LFO1_SINE = 62, LFO0_DELAY = 63,
  LFO1_FREE = 66, OSC0_OCTAVE = 69, OSC1_LINK = 70, SYNC = 71,
};
// clang-format on

// Both LFOs and an envelope on pitch, tone and cutoff, noise and sync on.
// clang-format off
const std::vector<Event> HEAVY = {
    {0, Event::Param, NOISE, 0.3},           {0, Event::Param, OSC0_PITCH_ENV0, 0.2},
    {0, Event::Param, OSC0_TONE_ENV0, 0.5},  {0, Event::Param, OSC0_PITCH_LFO0, 0.1},
    {0, Event::Param, OSC0_TONE_LFO1, 0.3},  {0, Event::Param, OSC1_PITCH_ENV0, 0.3},
    {0, Event::Param, OSC1_TONE_ENV0, 0.4},  {0, Event::Param, OSC1_PITCH_LFO1, 0.1},
    {0, Event::Param, OSC1_TONE_LFO0, 0.2},  {0, Event::Param, OSC1_LINK, 0.0},
    {0, Event::Param, SYNC, 1.0},            {0, Event::Param, LPF_CUTOFF, 3000.0},
    {0, Event::Param, LPF_RES, 0.4},         {0, Event::Param, LPF_ENV0, 0.5},
    {0, Event::Param, LPF_LFO0, 0.3},        {0, Event::Param, LPF_LFO1, 0.2},
    {0, Event::Param, ENV0_A, 0.01},         {0, Event::Param, ENV0_D, 0.2},
    {0, Event::Param, ENV0_S, 0.7},          {0, Event::Param, ENV0_R, 0.05},
    {0, Event::Param, ENV1_D, 0.3},          {0, Event::Param, ENV1_S, 0.2},
    {0, Event::Param, LFO0_RATE, 5.0},       {0, Event::Param, LFO1_RATE, 0.7},
    {0, Event::Param, LFO1_SINE, 1.0},
};
// clang-format on

// Sixteen notes of unison 8, released half-way.
std::vector<Event> full_chord() {
  std::vector<Event> ev = {{0, Event::Param, MAX_POLY, 16}, {0, Event::Param, UNISON, 8}};
  ev.insert(ev.end(), HEAVY.begin(), HEAVY.end());
  for (std::uint32_t n = 0; n < 16; ++n) ev.push_back({0, Event::On, 36 + 3 * n, 100});
  for (std::uint32_t n = 0; n < 16; ++n) ev.push_back({6000, Event::Off, 36 + 3 * n, 0});
  return ev;
}

// Few stacks for many notes: stealing, waiting notes, legato with glide, the retrigger switch,
// a delayed and a free LFO, octaves, a linked oscillator, and a zero release (fast release).
std::vector<Event> stealing_and_glide() {
  std::vector<Event> ev = {{0, Event::Param, MAX_POLY, 3}, {0, Event::Param, UNISON, 4}};
  ev.insert(ev.end(), HEAVY.begin(), HEAVY.end());
  // clang-format off
  const std::vector<Event> more = {
      {0, Event::Param, GLIDE, 0.02},          {0, Event::Param, SUB, 0.5},
      {0, Event::Param, OSC0_PITCH_ENV1, 0.6}, {0, Event::Param, LPF_KBD, 1.0},
      {0, Event::Param, LFO0_SINE, 1.0},       {0, Event::Param, LFO0_DELAY, 0.05},
      {0, Event::Param, LFO1_FREE, 1.0},       {0, Event::Param, OSC0_OCTAVE, -1},
      {0, Event::Param, MASTER_OCTAVE, 1},     {0, Event::Param, ENV0_RETRIGGER, 0.0},
      {0, Event::On, 60, 100},                 {500, Event::On, 64, 40},
      {1000, Event::On, 67, 127},              {1500, Event::On, 71, 1},
      {2000, Event::Off, 60, 0},               {2600, Event::On, 72, 90},
      {3000, Event::Param, ENV0_RETRIGGER, 1}, {3200, Event::Off, 64, 0},
      {3300, Event::On, 64, 80},               {4000, Event::Param, MASTER_PITCH, 2.5},
      {4500, Event::Param, OSC1_LINK, 1.0},    {5000, Event::Off, 67, 0},
      {5000, Event::Off, 71, 0},               {5200, Event::Param, ENV0_R, 0.0},
      {6000, Event::Off, 72, 0},               {6000, Event::Off, 64, 0},
      {6500, Event::On, 48, 100},              {6600, Event::On, 50, 100},
      {8000, Event::Off, 48, 0},               {8000, Event::Off, 50, 0},
  };
  // clang-format on
  ev.insert(ev.end(), more.begin(), more.end());
  return ev;
}

struct Result {
  std::uint64_t checksum = 0xcbf29ce484222325ULL;  // FNV-1a over the samples' bytes
  std::size_t sounding = 0;
};

Result render(const std::vector<Event>& events, float rate, std::uint32_t length) {
  SynthHandle synth = tovek::testing::start_like_the_plugin(rate);
  Result r;
  std::size_t next = 0;
  for (std::uint32_t n = 0; n < length; ++n) {
    for (; next < events.size() && events[next].sample == n; ++next) {
      const Event& e = events[next];
      switch (e.kind) {
        case Event::On: synth_hold_note(synth, static_cast<std::uint8_t>(e.a), static_cast<std::uint8_t>(e.b)); break;
        case Event::Off: synth_release_note(synth, static_cast<std::uint8_t>(e.a)); break;
        case Event::Param: synth_set_param(synth, e.a, e.b); break;
      }
    }
    const double y = synth_render_f64(synth);
    std::uint64_t bits;
    std::memcpy(&bits, &y, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      r.checksum ^= (bits >> (8 * i)) & 0xffu;
      r.checksum *= 0x100000001b3ULL;
    }
    if (y != 0.0) ++r.sounding;
  }
  synth_destroy(synth);
  return r;
}

struct Case {
  const char* name;
  std::vector<Event> (*events)();
  float rate;
  std::uint32_t length;
  std::uint64_t checksum;
};

TEST(RenderChecksum, OutputBitsStayAsRecorded) {
#ifdef _WIN32
  GTEST_SKIP() << "another maths library may round sin, tan or exp2 differently in the last place";
#endif
  ASSERT_TRUE(tovek::baseline_math::active()) << "the checksums are recorded on the C library's baseline maths";
  const Case cases[] = {
      {"full chord", full_chord, 48000.0f, 12000, 0xddca79c37a3aaae8ULL},
      {"stealing and glide", stealing_and_glide, 44100.0f, 11000, 0x0ffed0f7a57c408cULL},
  };
  for (const Case& c : cases) {
    const Result r = render(c.events(), c.rate, c.length);
    EXPECT_GT(r.sounding, c.length / 2) << c.name;
    EXPECT_EQ(r.checksum, c.checksum) << c.name << std::hex << ": got 0x" << r.checksum;
  }
}

}  // namespace
