/*
 * Names each filter type for text output and formats Time and the paired base-and-inverse records
 * AddInv and MulInv as labelled debug text.
 */
#include "quorlin_dsp/util/time.hpp"

#include "quorlin_dsp/util/text.hpp"

namespace quorlin_dsp {

const char* name(FilterType f) {
  switch (f) {
    case FilterType::Low: return "Low";
    case FilterType::High: return "High";
    case FilterType::Peak: return "Peak";
    case FilterType::Band: return "Band";
    case FilterType::Notch: return "Notch";
    case FilterType::All: return "All";
    case FilterType::MagicPeak: return "MagicPeak";
  }
  // Only a value outside the seven enumerators reaches this.
  return "?";
}

std::string text_form(const Time& t) {
  return text::concat("Time { time: ", t.time, ", sample_rate: ", t.sample_rate, ", time_samples: ", t.time_samples,
                      " }");
}

// Each pair shows a base value next to its stored inverse.
std::string text_form(const AddInv& a) { return text::concat("AddInv { base: ", a.base, ", inv: ", a.inv, " }"); }

std::string text_form(const MulInv& m) { return text::concat("MulInv { base: ", m.base, ", inv: ", m.inv, " }"); }

}  // namespace quorlin_dsp
