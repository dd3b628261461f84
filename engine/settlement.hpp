#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace burg {

struct SettlementType {
    std::string_view szLabel;
    std::string_view szKey;
    std::int16_t iBaseCount;
    std::int16_t iSpread;
    std::int16_t iColumn; // 1 to 6: which count of a record this size reads
};

inline constexpr std::array<SettlementType, 6> settlement_types{{
    {"Wayside (~5 locations)", "Ways", 5, 2, 1},
    {"Hamlet (~15 locations)", "Haml", 15, 3, 2},
    {"Village (~30 locations)", "Vill", 30, 4, 3},
    {"Town (~75 locations)", "Town", 75, 7, 4},
    {"City (~150 locations)", "City", 150, 10, 5},
    {"Capitol (~250 locations)", "Capi", 250, 20, 6},
}};

using Grade = std::string_view;

// Worst to best.
inline constexpr std::array<Grade, 7> grades{"---", "--", "-", "Average", "+", "++", "+++"};

// Recognises a type by the first four characters of a list label. A text that begins with
// none of the keys gives the first type.
const SettlementType& f_get_settlement_type(std::string_view text);

} // namespace burg
