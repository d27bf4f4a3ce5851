#pragma once
// Fixed ring of N entries, newest first: a push moves `head` down, so the entries in use are
// items[head], items[(head + 1) % N], ... items[(head + count - 1) % N]. A push onto a full
// ring overwrites the oldest entry and hands it back.
#include <cstdint>
#include <optional>

namespace tovek {

template <typename T, std::uint64_t N>
struct RingBuffer {
  static_assert(N > 0);

  T items[N] = {};
  std::uint64_t head = 0;
  std::uint64_t count = 0;

  std::optional<T> push(const T& item) {
    head = head == 0 ? N - 1 : head - 1;
    std::optional<T> evicted;
    if (count == N) {
      evicted = items[head];
    } else {
      count += 1;
    }
    items[head] = item;
    return evicted;
  }

  std::optional<T> pop() {
    if (count == 0) return std::nullopt;
    count -= 1;
    return items[(head + count) % N];
  }

  std::uint64_t len() const { return count; }
};

}  // namespace tovek
