#pragma once

#include "generation_error.hpp"

#include <cstdint>

namespace burg {

// Counts, positions, indexes and loop counters are signed 16-bit: a result outside that range
// fails the generation with an overflow rather than wrapping.
inline std::int16_t checked_i16(long value) {
    if (value < INT16_MIN || value > INT16_MAX) {
        throw GenerationError(ErrorKind::overflow);
    }
    return static_cast<std::int16_t>(value);
}

} // namespace burg
