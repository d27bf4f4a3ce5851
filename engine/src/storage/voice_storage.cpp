#include "storage/voice_storage.hpp"

#include <algorithm>

namespace tovek {

namespace {
constexpr const char* TARGET = "tovek::storage";
}

void VoiceStorage::swap_stacks(std::size_t a, std::size_t b) {
  if (a != b) std::swap(stacks[a], stacks[b]);
}

std::string text_form(const NoteOn& n) {
  return quorlin_dsp::text::concat("NoteOn { note: ", n.note, ", vel: ", n.vel, " }");
}

std::array<VoiceStack, VoiceStorage::STACKS> VoiceStorage::new_stacks() {
  return {};  // every VoiceStack{} starts with fresh voices, note 0, vel 0, count 0, Free
}

std::pair<VoiceStack*, VoiceStack*> VoiceStorage::stack_parts() {
  return {stacks.data() + stacks.size(), stacks.data()};
}

// Host data (a saved state) can carry any byte for max poly and unison; the pool has sixteen
// stacks of eight voices, and a unison of 0 would make the gain infinite.
std::uint8_t VoiceStorage::unison_count(const VoiceParams& params) const {
  return std::clamp<std::uint8_t>(params.unison, 1, VoiceStack::VOICES);
}

void VoiceStorage::set_limits(const VoiceParams& params) {
  max_poly = std::min(params.max_poly, STACKS);
  held = 0;
  len = 0;
  waiting.clear();
  gain = 1.0 / static_cast<double>(unison_count(params));
}

void VoiceStorage::init(const VoiceParams& params, quorlin_dsp::Rng& rng) {
  set_limits(params);
  const std::uint8_t unison = unison_count(params);
  for (VoiceStack& stack : stacks) stack.init(unison, rng);
}

void VoiceStorage::reset(const VoiceParams& params) {
  set_limits(params);
  const std::uint8_t unison = unison_count(params);
  for (std::uint8_t i = 0; i < max_poly; ++i) stacks[i].reset(unison);
}

double VoiceStorage::render_stacks(const VoiceParams& params, quorlin_dsp::Rng& rng) {
  struct Sums {
    VoiceStorage* pool;
    double sum = 0.0;
    int freed = -1;
  } sums{this};
  share.mods.clear();
  tovek::render_stacks(
      stacks.data(), len, params, rng, share,
      [](void* context, int i, double out) {
        Sums& s = *static_cast<Sums*>(context);
        if (i < s.pool->held) {
          s.sum = s.sum + out;
        } else if (s.pool->stacks[static_cast<std::size_t>(i)].state == StackState::Free) {
          QDSP_INFO(TARGET, "voice stack will be freed");
          s.freed = i;
        } else {
          s.sum = s.sum + out;
        }
      },
      &sums);
  if (sums.freed >= 0) {
    QDSP_INFO(TARGET, "freeing voice stack");
    len -= 1;
    swap_stacks(static_cast<std::size_t>(sums.freed), len);
  }
  return gain * sums.sum;
}

void VoiceStorage::hold(const VoiceParams& params, std::uint8_t note, std::uint8_t vel) {
  const std::uint8_t k = held;
  bool take_free = held == len;
  if (!take_free) {
    int last_free = -1;
    int same_note = -1;
    for (std::uint8_t i = held; i < len; ++i) {
      if (stacks[i].note == note) {
        same_note = i;
        break;
      }
      if (stacks[i].state == StackState::Free) last_free = i;
    }
    if (same_note >= 0) {
      QDSP_INFO(TARGET, "re-holding releasing voice");
      swap_stacks(static_cast<std::size_t>(same_note), k);
    } else if (last_free >= 0) {
      QDSP_INFO(TARGET, "holding dangling voice");
      swap_stacks(static_cast<std::size_t>(last_free), k);
    } else if (len < max_poly) {
      take_free = true;
    } else {
      QDSP_INFO(TARGET, "holding stolen releasing voice");
    }
  }
  if (take_free) {
    if (len < max_poly) {
      QDSP_INFO(TARGET, "holding free voice");
      swap_stacks(len, k);
      len += 1;
    } else if (!waiting.is_full()) {
      QDSP_INFO(TARGET, "pushing to waiting");
      waiting.push({note, vel});
      return;
    } else {
      // A key repeated without note-offs at a small max poly can fill the waiting stack.
      QDSP_WARN(TARGET, "waiting notes are full; dropping note ", note);
      return;
    }
  }
  held = static_cast<std::uint8_t>(k + 1);
  QDSP_INFO(TARGET, "holding voice idx ", k);
  stacks[k].hold(params, note, vel);
}

void VoiceStorage::release(const VoiceParams& params, std::uint8_t note) {
  if (auto w = waiting.position(note)) {
    waiting.swap_remove(*w);
    return;
  }
  std::uint8_t f = 0;
  while (f < held && stacks[f].note != note) ++f;
  if (f == held) return;
  if (auto next = waiting.pop()) {
    QDSP_INFO(TARGET, "re-holding from waiting note");
    stacks[f].hold(params, next->note, next->vel);
    return;
  }
  held -= 1;
  swap_stacks(f, held);
  QDSP_INFO(TARGET, "swapped ", f, " to release/", held, "; releasing.");
  stacks[held].release();
}

void VoiceStorage::release_all(const VoiceParams& params) {
  // Waiting notes never sounded. Dropped first, none takes over the stack of a key going up.
  waiting.clear();
  // From the last held stack down, so that each note-off finds its stack where it stands.
  while (held > 0) release(params, stacks[held - 1].note);
}

void VoiceStorage::silence_all() {
  waiting.clear();
  for (std::uint8_t i = 0; i < len; ++i) stacks[i].silence();
  held = 0;  // every stack in use is now a releasing one
}

}  // namespace tovek
