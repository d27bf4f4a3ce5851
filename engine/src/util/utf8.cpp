/*
 * Checks that a byte string is well-formed UTF-8, one encoded character per step, sized by its
 * lead byte. An empty string passes. Lead bytes 0x80 to 0xC1 and 0xF5 up are rejected, and checks
 * on the second byte reject overlong forms, surrogates and values past U+10FFFF.
 */
#include "util/utf8.hpp"

#include <cstddef>
#include <cstdint>

namespace tovek {

bool is_valid_utf8(std::string_view bytes) {
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  // The bound check makes a cut-off sequence fail: for a string ending E2 82, cont(i + 2) is
  // false.
  auto cont = [&](std::size_t k) { return k < n && (at(k) & 0xC0u) == 0x80u; };
  while (i < n) {
    const std::uint8_t b = at(i);
    if (b < 0x80u) {
      i += 1;
    } else if (b >= 0xC2u && b <= 0xDFu) {
      if (!cont(i + 1)) return false;
      i += 2;
    } else if (b >= 0xE0u && b <= 0xEFu) {
      if (!cont(i + 1) || !cont(i + 2)) return false;
      const std::uint8_t b1 = at(i + 1);
      if (b == 0xE0u && b1 < 0xA0u) return false;   // overlong
      if (b == 0xEDu && b1 >= 0xA0u) return false;  // surrogate
      i += 3;
    } else if (b >= 0xF0u && b <= 0xF4u) {
      if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return false;
      const std::uint8_t b1 = at(i + 1);
      if (b == 0xF0u && b1 < 0x90u) return false;   // overlong
      if (b == 0xF4u && b1 >= 0x90u) return false;  // above U+10FFFF
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace tovek
