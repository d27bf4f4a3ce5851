#pragma once
// Envelope stages shared by the exponential and the linear ADSR.
#include <cstdint>
#include <string>

namespace quorlin_dsp {

enum class AdsrStage : std::uint8_t { A = 0, D = 1, S = 2, R = 3 };

inline const char* name(AdsrStage s) {
  switch (s) {
    case AdsrStage::A: return "A";
    case AdsrStage::D: return "D";
    case AdsrStage::S: return "S";
    case AdsrStage::R: return "R";
  }
  return "?";
}
inline std::string text_form(AdsrStage s) { return name(s); }

}  // namespace quorlin_dsp
