/*
 * Starts, releases and resets one voice. note_on wakes an inactive voice and retargets glide and
 * modulators; release hands over to the modulators, falling back to a fast release when there is
 * no release time. fast_release latches the modulators, arms the crossing counters and starts the
 * declick fade from 1.0. randomise draws the voice's deviations, which reset keeps while returning
 * the playing state to rest.
 */
#include "voice/voice.hpp"

#include "quorlin_dsp/util/log.hpp"

namespace tovek {

namespace {
constexpr const char* TARGET = "tovek::voice";
}

double Voice::finish_after_latch() {
  QDSP_INFO(TARGET, "finishing voice after latch");
  active = false;
  mods.env[0] = quorlin_dsp::ExpAdsr{};
  return 0.0;
}

void Voice::note_on(const VoiceParams& p, bool from_silence, std::uint8_t note, std::uint8_t vel, double freq) {
  if (!active) {
    QDSP_INFO(TARGET, "voice activating");
    // The filter is cleared only on waking, so a still active voice that is retriggered keeps its
    // filter state.
    lpf.reset();
    active = true;
  }
  glide.set_target(p.glide, from_silence, freq + dev.pitch);
  declick = 0.0;
  fast_release_on = false;
  latched = false;
  mods.note_on(p.mods, note, vel, from_silence);
}

void Voice::release(const VoiceParams& p) {
  QDSP_INFO(TARGET, "voice releasing");
  mods.release();
  // Without a release time the voice would stop dead: fade it out instead.
  if (p.mods.env[0].get(quorlin_dsp::AdsrStage::R) == 0.0) fast_release();
}

void Voice::fast_release() {
  // A second call would restart declick at 1.0 and re-arm the counters, undoing the fade in
  // progress.
  if (fast_release_on) {
    QDSP_INFO(TARGET, "voice already fast releasing");
    return;
  }
  QDSP_INFO(TARGET, "voice starting fast release");
  declick = 1.0;
  fast_release_on = true;
  for (std::int8_t& c : zero_crossings) c = FAST_RELEASE_CROSSINGS;
  mods.latch();
  latched = true;
}

void Voice::randomise(quorlin_dsp::Rng& rng) {
  dev.randomise(rng);
  osc[0].randomise(rng);
  osc[1].randomise(rng);
  lpf.randomise(rng);
  declick = 0.0;
}

void Voice::reset() {
  glide = quorlin_dsp::GlideState{};
  osc[0].reset();
  osc[1].reset();
  sub_osc_reset(sub);
  lpf.reset();
  mods.reset();
  declick = 0.0;
  latched = false;
}

}  // namespace tovek
