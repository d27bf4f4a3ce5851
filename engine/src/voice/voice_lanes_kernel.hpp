#pragma once
// The lane kernel of the pool's batched render (voice_lanes.hpp), written once for a vector
// type V (lane_vec.hpp) and compiled once per instruction set. Each line is the scalar
// code's expression (voice_steps.hpp, osc.hpp, the waveforms, the filter) with the same
// operations in the same order; a scalar branch becomes a mask that selects between both
// sides. It reads and writes the voices' fields directly. Everything here has internal
// linkage, so that its AVX2 build (voice_lanes_avx2.cpp) is never linked into other callers.
#include "voice/lane_vec.hpp"
#include "voice/voice_lanes.hpp"

#include <bit>
#include <cstdint>

namespace tovek {
namespace {

// A double as a template argument, by its bits: clang before 18 takes no floating-point one.
constexpr std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

template <typename V>
struct LaneKernelOf {
  using Mask = typename V::Mask;
  static constexpr int W = V::W;

  // A constant in every lane.
  template <std::uint64_t Bits>
  static V c() {
    static constexpr double X = std::bit_cast<double>(Bits);
    alignas(32) static constexpr double lanes[4] = {X, X, X, X};
    return V::load_aligned(lanes);
  }
  static V zero() { return c<bits(0.0)>(); }
  static V c(const LaneSettings::Splat& x) { return V::load_aligned(x.lanes); }
  static bool none(Mask m) { return m.bits() == 0; }
  static bool all(Mask m) { return m.bits() == V::ALL; }

  // The lanes of x whose bit in ok_bits is clear become f(lane).
  template <typename F>
  static V fix_lanes(V x, int ok_bits, F f) {
    alignas(32) double tmp[W];
    x.store(tmp);
    for (int i = 0; i < W; ++i) {
      if (!((ok_bits >> i) & 1)) tmp[i] = f(i);
    }
    return V::load(tmp);
  }

  // fmod(x, 1.0): [0, 2) by one subtraction, any other lane through the library.
  static V fmod_one(V x) {
    const Mask ok = (x >= zero()) & (x < c<bits(2.0)>());
    const V r = V::select(x < c<bits(1.0)>(), x, x - c<bits(1.0)>());
    if (all(ok)) return r;
    alignas(32) double in[W];
    x.store(in);
    return fix_lanes(r, ok.bits(), [&](int i) { return lane_fmod_one(in[i]); });
  }

  static V poly_blep(V t, V dt) {
    const Mask lt = t < dt;
    const Mask gt = t > (c<bits(1.0)>() - dt);
    if (none(lt | gt)) return zero();  // no lane within dt of the jump
    const V u1 = t / dt;
    const V r1 = ((u1 + u1) - u1 * u1) - c<bits(1.0)>();
    const V u2 = (t - c<bits(1.0)>()) / dt;
    const V r2 = ((u2 * u2 + u2) + u2) + c<bits(1.0)>();
    return V::select(lt, r1, V::select(gt, r2, zero()));
  }

  static V naive_tri(V t) {
    return V::select(t < c<bits(0.5)>(), c<bits(4.0)>() * t - c<bits(1.0)>(), c<bits(3.0)>() - c<bits(4.0)>() * t);
  }
  // A width past either end of the cycle plays as that end; NaN passes.
  static V width_in_cycle(V w) {
    return V::select(w > c<bits(1.0)>(), c<bits(1.0)>(), V::select(w < zero(), zero(), w));
  }
  static V naive_pulse(V t, V width) { return V::select(t < width, c<bits(1.0)>(), c<bits(-1.0)>()); }

  // WaveSet::blep without the sine (such patches take the scalar steps).
  static V wave(unsigned shapes, V t, V dt, V width) {
    const V edge = (shapes & 6u) ? poly_blep(t, dt) : zero();
    V acc = zero();
    if (shapes & 1u) acc = acc + naive_tri(t);
    if (shapes & 2u) {
      const V w = width_in_cycle(width);
      acc = acc + ((edge + naive_pulse(t, w)) - poly_blep(fmod_one((t + c<bits(1.0)>()) - w), dt)) * c<bits(0.7)>();
    }
    if (shapes & 4u) acc = acc + (((t + t) - c<bits(1.0)>()) - edge) * c<bits(0.6)>();
    return acc;
  }

  static V cycle_gain(V ph) {
    const V main =
        (ph / c<bits(-0.9999979999999999)>() + c<bits(1.0)>()) * c<bits(0.0050000000000000044)>() + c<bits(0.985)>();
    const Mask fade = ph < c<bits(1e-6)>();
    if (none(fade)) return main;
    return V::select(fade, ph / c<bits(1e-6)>(), main);
  }

  // A phase run backwards into (-1, 0] reads one cycle up.
  static V cycle_position(V ph) { return V::select(ph < zero(), ph + c<bits(1.0)>(), ph); }

  static V weight(const LaneSettings::Splat& level, V dev) {
    if (level.value() == 0.0) return zero();
    return V::max(c(level) + dev, zero());
  }

  // W lanes: their voices and modulation records.
  struct Group {
    Voice* const* v;
    const VoiceMod* const* m;
    bool shared;  // every lane has the same modulation record

    template <typename F>
    V voice(F f) const {
      return V::gather(v, f);
    }
    template <typename F>
    void set(F f, V x) const {
      x.scatter(v, f);
    }
    template <typename F>
    V mod(F f) const {
      return shared ? V::splat(f(*m[0])) : V::gather(m, f);
    }
  };

  // PitchCache::get with octave offset 0.0, its exponential shared through the share's memo.
  // A lane whose inputs all equal its cache's takes the cached pitch; any other lane computes
  // it and stores its inputs, as the cache does. An oscillator never passes another octave
  // offset, so its cache holds 0.0 there from the start: that input always matches.
  template <int O>
  static V pitch(const Group& g, const LaneSettings::Osc& s, V p_in, ModShare& share) {
    const V env = g.mod([](const VoiceMod& m) -> const double& { return m.osc[O].env_pitch; });
    const V lfo = g.mod([](const VoiceMod& m) -> const double& { return m.osc[O].lfo_pitch; });
    const Mask hit = (env == g.voice([](Voice& v) -> double& { return v.osc[O].pitch.last_env_amt; })) &
                     (lfo == g.voice([](Voice& v) -> double& { return v.osc[O].pitch.last_lfo_amt; })) &
                     (p_in == g.voice([](Voice& v) -> double& { return v.osc[O].pitch.last_input_pitch; })) &
                     (c(s.semis) == g.voice([](Voice& v) -> double& { return v.osc[O].pitch.last_semis_offset; }));
    const int hits = hit.bits();
    if (hits == V::ALL) return g.voice([](Voice& v) -> double& { return v.osc[O].pitch.last_output_pitch; });

    const V sum = ((zero() + env) + c(s.semis)) + lfo;
    const Mask moved = sum != zero();
    V factor = c<bits(1.0)>();
    if (!none(moved)) {
      const V arg = sum * c<bits(0.08333333333333333)>();
      if (g.shared) {
        // Equal modulation records give equal sums.
        alignas(32) double a[W];
        arg.store(a);
        factor = V::splat(lane_exp2(share, O, a[0]));
      } else {
        alignas(32) double a[W];
        arg.store(a);
        const int bits = moved.bits();
        factor = fix_lanes(factor, ~bits, [&](int i) { return lane_exp2(share, O, a[i]); });
      }
    }
    const V fresh = V::select(moved, p_in * factor, p_in);
    if (hits == 0) {
      g.set([](Voice& v) -> double& { return v.osc[O].pitch.last_input_pitch; }, p_in);
      g.set([](Voice& v) -> double& { return v.osc[O].pitch.last_semis_offset; }, c(s.semis));
      g.set([](Voice& v) -> double& { return v.osc[O].pitch.last_env_amt; }, env);
      g.set([](Voice& v) -> double& { return v.osc[O].pitch.last_lfo_amt; }, lfo);
      g.set([](Voice& v) -> double& { return v.osc[O].pitch.last_output_pitch; }, fresh);
      return fresh;
    }
    alignas(32) double pin[W], e[W], l[W], out[W];
    p_in.store(pin);
    env.store(e);
    lfo.store(l);
    fresh.store(out);
    for (int i = 0; i < W; ++i) {
      quorlin_dsp::PitchCache& cache = g.v[i]->osc[O].pitch;
      if ((hits >> i) & 1) {
        out[i] = cache.last_output_pitch;
      } else {
        cache.last_input_pitch = pin[i];
        cache.last_semis_offset = s.semis.value();
        cache.last_env_amt = e[i];
        cache.last_lfo_amt = l[i];
        cache.last_output_pitch = out[i];
      }
    }
    return V::load(out);
  }

  struct OscOut {
    V y;      // the sample
    V after;  // the phase after the advance
    V q;      // the pitch before the octave factor
  };

  // Osc::tick from the pitch input and the phase before the advance.
  template <int O>
  static OscOut osc(const Group& g, const LaneSettings::Osc& s, V in, V before, ModShare& share) {
    const V p_in = in + g.voice([](Voice& v) -> double& { return v.osc[O].pitch_dev; });
    V q = p_in;
    if (!s.link) q = pitch<O>(g, s, p_in, share);
    const V dt = q * c(s.ratio);
    // Pulse width.
    const V t1 = c(s.tone) + g.voice([](Voice& v) -> double& { return v.osc[O].width_dev; });
    const V t2 = g.mod([](const VoiceMod& m) -> const double& { return m.osc[O].f; }) * t1;
    const V t3 = (g.mod([](const VoiceMod& m) -> const double& { return m.osc[O].lfo_tone; }) + c<bits(1.0)>()) * t2;
    const V t4 = t3 * c<bits(0.9)>();
    const V t5 = s.width_den.value() == 1.0 ? t4 : t4 / c(s.width_den);
    const V w = t5 + c<bits(0.05)>();
    // Phase and waveform.
    const V after = fmod_one(dt + before);
    g.set([](Voice& v) -> double& { return v.osc[O].phase.current; }, after);
    const V ph = cycle_position(before);
    const V y = wave(s.shapes, ph, V::abs(dt), w) * cycle_gain(ph);
    return {y, after, q};
  }

  static V sub(const Group& g, V base) {
    const V dt = base * c<bits(0.5)>();
    const V before = g.voice([](Voice& v) -> double& { return v.sub.current; });
    g.set([](Voice& v) -> double& { return v.sub.current; }, fmod_one(dt + before));
    const V ph = cycle_position(before);
    const V step = V::abs(dt);
    const V pulse = (poly_blep(ph, step) + naive_pulse(ph, c<bits(0.5)>())) -
                    poly_blep(fmod_one((ph + c<bits(1.0)>()) - c<bits(0.5)>()), step);
    return pulse * cycle_gain(ph);
  }

  // SvfState::tick of stage S, low-pass output.
  template <int S>
  static V svf(const Group& g, V a0, V a1, V a2, V x) {
    const V ic1 = g.voice([](Voice& v) -> double& { return v.lpf.stages[S].hist[0]; });
    const V ic2 = g.voice([](Voice& v) -> double& { return v.lpf.stages[S].hist[1]; });
    const V d = x - ic2;
    const V b = a1 * d + a0 * ic1;
    const V l = a2 * d + (a1 * ic1 + ic2);
    g.set([](Voice& v) -> double& { return v.lpf.stages[S].hist[0]; }, (b + b) - ic1);
    g.set([](Voice& v) -> double& { return v.lpf.stages[S].hist[1]; }, (l + l) - ic2);
    return l;
  }

  // SvfCoef::update: a lane whose angle or damping changed takes the tangent of its angle
  // (when that changed) and recomputes its coefficients; the others keep theirs.
  static void coefs(const Group& g, V g_prime, V k, V& a0, V& a1, V& a2) {
    const Mask turned = g_prime != g.voice([](Voice& v) -> double& { return v.lpf.coef.g_prime; });
    const Mask stale = turned | (k != g.voice([](Voice& v) -> double& { return v.lpf.coef.k; }));
    const int stale_bits = stale.bits();
    if (stale_bits == 0) {
      a0 = g.voice([](Voice& v) -> double& { return v.lpf.coef.coef[0]; });
      a1 = g.voice([](Voice& v) -> double& { return v.lpf.coef.coef[1]; });
      a2 = g.voice([](Voice& v) -> double& { return v.lpf.coef.coef[2]; });
      return;
    }
    const int turned_bits = turned.bits();
    alignas(32) double angle[W];
    g_prime.store(angle);
    alignas(32) double tangent[W];
    if (turned_bits != V::ALL) g.voice([](Voice& v) -> double& { return v.lpf.coef.g; }).store(tangent);
    lane_tan(angle, tangent, W, turned_bits);
    const V tan_g = V::load_aligned(tangent);
    const V den = (k + tan_g) * tan_g + c<bits(1.0)>();
    const V n0 = c<bits(1.0)>() / den;
    const V n1 = n0 * tan_g;
    const V n2 = n1 * tan_g;
    if (turned_bits == V::ALL) {
      g.set([](Voice& v) -> double& { return v.lpf.coef.g_prime; }, g_prime);
      g.set([](Voice& v) -> double& { return v.lpf.coef.g; }, tan_g);
      g.set([](Voice& v) -> double& { return v.lpf.coef.k; }, k);
      g.set([](Voice& v) -> double& { return v.lpf.coef.coef[0]; }, n0);
      g.set([](Voice& v) -> double& { return v.lpf.coef.coef[1]; }, n1);
      g.set([](Voice& v) -> double& { return v.lpf.coef.coef[2]; }, n2);
      a0 = n0;
      a1 = n1;
      a2 = n2;
      return;
    }
    alignas(32) double tg[W], kk[W], c0[W], c1[W], c2[W];
    tan_g.store(tg);
    k.store(kk);
    n0.store(c0);
    n1.store(c1);
    n2.store(c2);
    for (int i = 0; i < W; ++i) {
      quorlin_dsp::SvfCoef& coef = g.v[i]->lpf.coef;
      if (!((stale_bits >> i) & 1)) continue;
      if ((turned_bits >> i) & 1) {
        coef.g_prime = angle[i];
        coef.g = tg[i];
      }
      coef.k = kk[i];
      coef.coef[0] = c0[i];
      coef.coef[1] = c1[i];
      coef.coef[2] = c2[i];
    }
    a0 = g.voice([](Voice& v) -> double& { return v.lpf.coef.coef[0]; });
    a1 = g.voice([](Voice& v) -> double& { return v.lpf.coef.coef[1]; });
    a2 = g.voice([](Voice& v) -> double& { return v.lpf.coef.coef[2]; });
  }

  // Lanes [k, k + W).
  static void group(LaneJobs& jobs, int k, const LaneSettings& s, ModShare& share) {
    Group g{jobs.voice + k, jobs.mod + k, true};
    for (int i = 1; i < W; ++i) g.shared = g.shared && jobs.mod[k + i] == jobs.mod[k];
    const V base = V::load(jobs.base + k);

    V sum = zero();
    V q0 = zero();
    Mask wrapped{};
    if (s.osc0_runs) {
      const V before = g.voice([](Voice& v) -> double& { return v.osc[0].phase.current; });
      const OscOut o = osc<0>(g, s.osc[0], base, before, share);
      // + 0.0: the empty sum this term is added to.
      sum = o.y * weight(s.mix[0], g.voice([](Voice& v) -> double& { return v.dev.mix[0]; })) + zero();
      if (s.sync) wrapped = before > o.after;
      q0 = s.osc[0].link ? g.voice([](Voice& v) -> double& { return v.osc[0].pitch.last_output_pitch; }) : o.q;
    }
    if (s.osc1_runs) {
      const V in = s.link1 ? q0 : base;
      V before = g.voice([](Voice& v) -> double& { return v.osc[1].phase.current; });
      if (s.sync)
        before = V::select(wrapped, g.voice([](Voice& v) -> double& { return v.osc[1].start_phase; }), before);
      const OscOut o = osc<1>(g, s.osc[1], in, before, share);
      sum = sum + o.y * weight(s.mix[1], g.voice([](Voice& v) -> double& { return v.dev.mix[1]; }));
    }
    if (s.sub_runs)
      sum = sum + sub(g, base) * weight(s.mix[2], g.voice([](Voice& v) -> double& { return v.dev.mix[2]; }));
    if (s.noise_runs) {
      sum = sum + (V::load(jobs.noise + k) - c<bits(0.5)>()) *
                      weight(s.mix[3], g.voice([](Voice& v) -> double& { return v.dev.mix[3]; }));
    }

    // The voice's note factors, then the filter's coefficients for this sample's cutoff.
    const V kbd = g.voice([](Voice& v) -> double& { return v.mods.kbd; });
    const V vel = g.voice([](Voice& v) -> double& { return v.mods.vel; });
    const V lpf_kbd = (kbd * c(s.kbd_amt) + c<bits(1.0)>()) - c(s.kbd_amt);
    const V lpf_vel = (vel * c(s.lpf_vel_amt) + c<bits(1.0)>()) - c(s.lpf_vel_amt);
    const V cutoff = c(s.cutoff) + g.voice([](Voice& v) -> double& { return v.lpf.cutoff_dev; });
    const V x = (((cutoff * g.mod([](const VoiceMod& m) -> const double& { return m.lpf_env; })) *
                  g.mod([](const VoiceMod& m) -> const double& { return m.lpf_lfo; })) *
                 lpf_kbd) *
                lpf_vel;
    const V angle = x * c(s.pi_tick);
    // clamp_filter_angle
    const V g_prime = V::select(angle > c<bits(MAX_FILTER_ANGLE)>(), c<bits(MAX_FILTER_ANGLE)>(),
                                V::select(angle >= zero(), angle, zero()));
    V a0, a1, a2;
    coefs(g, g_prime, c(s.k), a0, a1, a2);
    const V y = svf<1>(g, a0, a1, a2, svf<0>(g, a0, a1, a2, sum * c<bits(0.25)>()));

    // Amplifier; a lane here is never fast-releasing, so its gain is 1.0.
    const V amp = (vel * c(s.vel_amt) + c<bits(1.0)>()) - c(s.vel_amt);
    const V out = c<bits(1.0)>() * ((amp * y) * g.mod([](const VoiceMod& m) -> const double& { return m.m.env[0]; }));
    out.store(jobs.out + k);
  }

  static void render(LaneJobs& jobs, int count, const LaneSettings& s, ModShare& share) {
    for (int k = 0; k < count; k += W) group(jobs, k, s, share);
  }
};

}  // namespace
}  // namespace tovek
