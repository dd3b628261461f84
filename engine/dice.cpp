/*
 * Maps uniform draws to a settlement's target size and to grades weighted towards average.
 */
#include "dice.hpp"

#include "int16.hpp"
#include "random_source.hpp"

namespace burg {

Grade grade_for_sum(int sum) {
    // Sums 3 to 18 in pairs, except that 9 to 12 are all average.
    if (sum <= 8) {
        return grades[static_cast<std::size_t>((sum - 3) / 2)];
    }
    if (sum <= 12) {
        return grades[3];
    }
    return grades[static_cast<std::size_t>((sum - 13) / 2) + 4];
}

std::int16_t f_draw_target(const SettlementType& type) {
    return checked_i16(long{type.iBaseCount} + f_get_variance(type.iSpread));
}

std::int16_t f_get_variance(std::int16_t iPlusOrMinus) {
    const std::int32_t n = iPlusOrMinus;
    // A spread above 16383 overflows here, before anything is drawn.
    const std::int32_t k = draw_below(checked_i16(2L * n + 1));
    // Draws above n become the negatives: with n = 2, k = 3 gives -1 and k = 4 gives -2.
    return static_cast<std::int16_t>(k <= n ? k : n - k);
}

Grade f_get_value() {
    int sum = 0;
    for (int die = 0; die < 3; ++die) {
        sum += draw_below(6) + 1;
    }
    return grade_for_sum(sum);
}

} // namespace burg
