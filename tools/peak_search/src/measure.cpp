#include "measure.hpp"

#include <cmath>

#include "aspik/handle.hpp"
#include "tovek/plugin_start.hpp"

namespace tovek::peak_search {

Measure measure(const SearchCase& c, std::vector<float>* samples) {
  return measure_events(c.rate, c.length, events_of(c), samples);
}

Measure measure_events(std::uint32_t rate, std::uint64_t length, const std::vector<CaseEvent>& events,
                       std::vector<float>* samples) {
  SynthHandle synth = synth_create();
  start_like_the_plugin(synth, static_cast<float>(rate));
  if (samples) samples->assign(length, 0.0f);
  Measure m;
  std::size_t next = 0;
  for (std::uint64_t n = 0; n < length; ++n) {
    for (; next < events.size() && events[next].sample == n; ++next) {
      const CaseEvent& e = events[next];
      switch (e.kind) {
        case CaseEvent::Kind::Param: synth_set_param(synth, e.index, e.value); break;
        case CaseEvent::Kind::NoteOn: synth_hold_note(synth, e.note, e.velocity); break;
        case CaseEvent::Kind::NoteOff: synth_release_note(synth, e.note); break;
      }
    }
    const float y = synth_render(synth);
    if (samples) (*samples)[n] = y;
    // Stacks in use, held or releasing: each is one note, its unison voices scaled to one.
    const int sounding = synth->core.storage.len;
    const double a = std::fabs(static_cast<double>(y));
    if (!std::isfinite(a)) {
      if (m.finite) {
        m = {INFINITY, INFINITY, n, sounding, false};
      }
      continue;
    }
    if (a > m.peak) m.peak = a;
    const double per_voice = a / (sounding > 1 ? sounding : 1);
    if (m.finite && per_voice > m.per_voice) {
      m.per_voice = per_voice;
      m.at = n;
      m.voices = sounding;
    }
  }
  synth_destroy(synth);
  return m;
}

}  // namespace tovek::peak_search
