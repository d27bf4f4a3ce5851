#include "aspik/c_string.hpp"

#include <cstdlib>
#include <cstring>

#include "tovek/engine.h"

namespace tovek {

char* new_c_string(std::string_view text) noexcept {
  auto* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out == nullptr) return nullptr;
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

}  // namespace tovek

extern "C" void free_c_string(char* text) {
  std::free(text);  // a null pointer is accepted and ignored
}
