#pragma once
// Fixed-capacity stack: entries items[0] .. items[len - 1]. Entries from len on keep whatever
// they held; clear only resets len.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "quorlin_dsp/util/fatal.hpp"

namespace tovek {

template <typename T, std::size_t N>
struct Stack {
  static_assert(N <= 255, "len is one byte");

  T items[N] = {};
  std::uint8_t len = 0;

  bool is_full() const { return len == N; }

  void clear() { len = 0; }

  // Precondition: !is_full().
  void push(const T& item) {
    if (len >= N) quorlin_dsp::fatal_index_out_of_bounds(N, len);
    items[len] = item;
    len += 1;
  }

  // The last entry fills the gap; the removed one lies just beyond the end.
  void swap_remove(std::size_t index) {
    if (index >= len) quorlin_dsp::fatal_index_out_of_bounds(len, index);
    len -= 1;
    T removed = items[index];
    items[index] = items[len];
    items[len] = removed;
  }

  // The lowest index whose entry has that note.
  template <typename Note>
  std::optional<std::size_t> position(const Note& note) const {
    for (std::size_t i = 0; i < len; ++i) {
      if (items[i].note == note) return i;
    }
    return std::nullopt;
  }

  std::optional<T> pop() {
    if (len == 0) return std::nullopt;
    len -= 1;
    return items[len];
  }
};

}  // namespace tovek
