#pragma once
// Portamento: a straight line from the previous value to a new target over a set time,
// whatever the distance. Linear in the caller's unit (the voice passes cycles per sample).
#include <cstdint>
#include <string>

#include "quorlin_dsp/modulate/clock.hpp"
#include "quorlin_dsp/util/fatal.hpp"

namespace quorlin_dsp {

struct GlideSpec {
  double tick = 0.0;
  double time = 0.0;
  // 0.0 (not 1.0) when time is 0 or less: such a spec never glides, see set_target.
  double tick_over_time = 0.0;
  bool glide_from_silence = false;

  void set_time(double t) {
    time = t;
    tick_over_time = t > 0.0 ? tick / t : 0.0;
  }
  void update_clock(const Clock& clock) {
    tick = clock.tick;
    tick_over_time = time > 0.0 ? tick / time : 0.0;
  }
  void set_glide_from_silence(bool on) { glide_from_silence = on; }
};

struct Glide {
  double current = 0.0;
  double tgt = 0.0;
  // Target minus the start; its sign gives the direction.
  double diff = 0.0;
};

struct GlideState {
  enum class Kind : std::uint8_t { Init, Steady, Glide };
  Kind kind = Kind::Init;
  double steady = 0.0;
  Glide glide{};

  static GlideState steady_at(double v) {
    GlideState s;
    s.kind = Kind::Steady;
    s.steady = v;
    return s;
  }

  // Returns the value for this sample, then advances. The step that carries the value past
  // the target is noticed on the next tick, which returns the target exactly.
  double tick(const GlideSpec& spec) {
    switch (kind) {
      case Kind::Steady: return steady;
      case Kind::Glide: {
        const bool passed = glide.diff > 0.0 ? glide.current > glide.tgt : glide.current < glide.tgt;
        if (passed) {
          *this = steady_at(glide.tgt);
          return steady;
        }
        const double out = glide.current;
        glide.current = glide.diff * spec.tick_over_time + glide.current;
        return out;
      }
      case Kind::Init: break;
    }
    fatal_not_implemented("Getting pitch for voice in Init state");
  }

  void set_target(const GlideSpec& spec, bool from_silence, double target) {
    const bool glides = spec.time > 0.0 && (spec.glide_from_silence || !from_silence) && kind != Kind::Init;
    if (glides && kind == Kind::Steady) {
      const double start = steady;
      kind = Kind::Glide;
      glide = Glide{start, target, target - start};
    } else if (glides) {
      // Turn from where the glide is; the rest takes a full glide time.
      glide.tgt = target;
      glide.diff = target - glide.current;
    } else {
      *this = steady_at(target);
    }
  }
};

std::string text_form(const GlideSpec& s);
std::string text_form(const Glide& g);
std::string text_form(const GlideState& s);

}  // namespace quorlin_dsp
