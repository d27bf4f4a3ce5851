// The shell's own log texts, written through the engine's logging.
#include <cstdio>
#include <string>
#include <string_view>

#include "quorlin_dsp/util/log.hpp"
#include "quorlin_dsp/util/text.hpp"
#include "tovek/engine.h"

namespace {

constexpr const char* TARGET = "tovek::aspik";

// Byte-wise: quotes, backslash, tab, CR and LF as their escapes, anything else outside printable
// ASCII as \xNN.
std::string quoted_ascii(std::string_view bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    switch (b) {
      case '\t': out.append("\\t"); break;
      case '\r': out.append("\\r"); break;
      case '\n': out.append("\\n"); break;
      case '\\': out.append("\\\\"); break;
      case '\'': out.append("\\'"); break;
      case '"': out.append("\\\""); break;
      default:
        if (b >= 0x20 && b < 0x7F) {
          out.push_back(ch);
        } else {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", b);
          out.append(hex);
        }
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace

// A record that cannot be formatted for want of memory is dropped: nothing may unwind into C.

extern "C" void log_ffi_message(const char* text) {
  if (text == nullptr) return;  // nothing to show, and reading it would crash
  try {
    QDSP_INFO(TARGET, "FFI msg: ", quoted_ascii(text));
  } catch (...) {
  }
}

extern "C" void log_int(int32_t value) {
  try {
    QDSP_INFO(TARGET, "int value: ", value);
  } catch (...) {
  }
}

extern "C" void log_float(float value) {
  try {
    QDSP_INFO(TARGET, "float value: ", quorlin_dsp::text::f32(value));
  } catch (...) {
  }
}
