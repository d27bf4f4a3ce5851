/*
 * Renders a case, or a timed event list, sample by sample through the score player and reduces the
 * output to a Measure. measure first turns the case into events, so both paths go through
 * measure_events.
 */
#include "measure.hpp"

#include <cmath>

#include "aspik/handle.hpp"
#include "render_run.hpp"

namespace tovek::peak_search {

Measure measure(const SearchCase& c, std::vector<float>* samples) {
  return measure_events(c.rate, c.length, events_of(c), samples);
}

Measure measure_events(std::uint32_t rate, std::uint64_t length, const std::vector<render::ScoreEvent>& events,
                       std::vector<float>* samples) {
  render::ScorePlayer player(events, rate);
  if (samples) samples->assign(length, 0.0f);
  Measure m;
  for (std::uint64_t n = 0; n < length; ++n) {
    const float y = player.next();
    if (samples) (*samples)[n] = y;
    // Stacks in use, held or releasing: each is one note, its unison voices scaled to one.
    const int sounding = player.synth()->core.storage.len;
    const double a = std::fabs(static_cast<double>(y));
    if (!std::isfinite(a)) {
      if (m.finite) {
        // The first non-finite sample sets every figure to infinity and freezes them. Because
        // finite is then false, later finite samples can raise neither per_voice nor peak.
        m = {INFINITY, INFINITY, n, sounding, false};
      }
      continue;
    }
    if (a > m.peak) m.peak = a;
    // For example, |y| of 0.9 with three stacks sounding gives 0.3, and a sample with no stack
    // sounding is divided by 1.
    const double per_voice = a / (sounding > 1 ? sounding : 1);
    if (m.finite && per_voice > m.per_voice) {
      m.per_voice = per_voice;
      m.at = n;
      m.voices = sounding;
    }
  }
  return m;
}

}  // namespace tovek::peak_search
