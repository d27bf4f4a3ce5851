/*
 * Core's control entry points each log and then hand the work to the voice storage, passing the
 * voice settings from the params. init also passes the core's random generator to the storage.
 * reset clears the output high-pass memory and any running fade along with the voices, so no
 * offset from before the reset carries into later samples.
 */
#include "core/core.hpp"

#include "quorlin_dsp/util/log.hpp"

namespace tovek {

namespace {
constexpr const char* TARGET = "tovek::core";
}

void Core::init(const SynthParams& params) {
  QDSP_INFO(TARGET, "initing core state");
  storage.init(params.voice, rng);
}

void Core::reset(const SynthParams& params) {
  QDSP_INFO(TARGET, "resetting core state");
  storage.reset(params.voice);
  hpf_state = quorlin_dsp::SvfState{};
  hpf_fade = HpfFade{};
}

void Core::hold_note(const SynthParams& params, std::uint8_t note, std::uint8_t vel) {
  QDSP_INFO(TARGET, "core holding note ", note);
  storage.hold(params.voice, note, vel);
}

void Core::release_note(const SynthParams& params, std::uint8_t note) {
  QDSP_INFO(TARGET, "core releasing note ", note);
  storage.release(params.voice, note);
}

void Core::all_notes_off(const SynthParams& params) {
  QDSP_INFO(TARGET, "core releasing every note");
  storage.release_all(params.voice);
}

void Core::all_sound_off() {
  QDSP_INFO(TARGET, "core silencing every note");
  storage.silence_all();
}

}  // namespace tovek
