#include "engine/settlement.hpp"

#include "engine/generation_error.hpp"

#include <chrono>
#include <random>

namespace burg {

namespace {

constexpr double two_to_minus_32 = 1.0 / 4294967296.0;

std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}

random_source& replacement_source() {
    static random_source source;
    return source;
}

} // namespace

Grade grade_for_sum(int sum) {
    // Sums 3 to 18 in pairs, except that 9 to 12 are all average.
    if (sum <= 8) {
        return grades[static_cast<std::size_t>((sum - 3) / 2)];
    }
    if (sum <= 12) {
        return grades[3];
    }
    return grades[static_cast<std::size_t>((sum - 13) / 2 + 4)];
}

const SettlementType& f_get_settlement_type(std::string_view text) {
    const auto key = text.substr(0, 4);
    for (const auto& type : settlement_types) {
        if (type.szKey == key) {
            return type;
        }
    }
    return settlement_types.front();
}

std::int16_t f_draw_target(const SettlementType& type) {
    return checked_i16(long{type.iBaseCount} + f_get_variance(type.iSpread));
}

std::int16_t f_get_variance(std::int16_t iPlusOrMinus) {
    const std::int32_t n = iPlusOrMinus;
    const std::int32_t k = draw_below(checked_i16(2L * n + 1));
    return static_cast<std::int16_t>(k <= n ? k : n - k);
}

Grade f_get_value() {
    int sum = 0;
    for (int die = 0; die < 3; ++die) {
        sum += draw_below(6) + 1;
    }
    return grade_for_sum(sum);
}

void f_seed_random() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    generator().seed(seed);
}

double f_get_random() {
    const auto& source = replacement_source();
    const std::uint32_t m = source ? source() : static_cast<std::uint32_t>(generator()());
    return m * two_to_minus_32;
}

std::int32_t draw_below(std::int32_t n) {
    // n * r is exact for any 16-bit n (it stays below 2^53), and the conversion truncates,
    // which for a value at or above 0 is the floor.
    return static_cast<std::int32_t>(n * f_get_random());
}

void set_random_source(random_source source) {
    replacement_source() = std::move(source);
}

} // namespace burg
