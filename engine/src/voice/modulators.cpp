/*
 * Out-of-range stop for the two-slot modulator accessors.
 */
#include "voice/modulators.hpp"

#include "quorlin_dsp/util/fatal.hpp"

namespace tovek {

void fatal_mod_index(std::size_t index) { quorlin_dsp::fatal_index_out_of_bounds(2, index); }

}  // namespace tovek
