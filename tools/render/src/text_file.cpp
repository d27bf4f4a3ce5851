/*
 * Reads a whole file into a string in 16 KiB reads, and rewrites bytes so that a message can quote
 * them.
 */
#include "text_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tovek::render {

std::string visible(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out.push_back(c);
    } else {
      // The high four bits, then the low four: byte 0x1b becomes \x1b.
      out.append("\\x").push_back(HEX[byte >> 4]);
      out.push_back(HEX[byte & 15]);
    }
  }
  return out;
}

std::string read_text_file(const std::string& path) {
  auto fail = [&](int error) {
    // A failure that left errno at 0 is reported as EIO, so a reason is still named.
    return std::runtime_error("cannot read " + path + ": " + std::strerror(error != 0 ? error : EIO));
  };
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw fail(errno);
  std::string text;
  char buffer[1 << 14];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, got);
    // A short read ends the loop; ferror then tells end of file from a failed read.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) throw fail(errno);
  return text;
}

}  // namespace tovek::render
