#pragma once

#include "settlement.hpp"

#include <cstdint>

// The dice of a generation: the target a settlement's size draws and the grades of each entry,
// each die drawn from the process-wide random source.

namespace burg {

// The grade that a sum of three dice (3 to 18) stands for.
Grade grade_for_sum(int sum);

// Base count plus a uniform spread; one draw.
std::int16_t f_draw_target(const SettlementType& type);

// Uniform over -iPlusOrMinus to +iPlusOrMinus; one draw.
std::int16_t f_get_variance(std::int16_t iPlusOrMinus);

// Three six-sided dice mapped to a grade; three draws.
Grade f_get_value();

} // namespace burg
