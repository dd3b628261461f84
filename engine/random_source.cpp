#include "random_source.hpp"

#include <chrono>
#include <random>

namespace burg {

namespace {

constexpr double two_to_minus_32 = 1.0 / 4294967296.0;

std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}

RandomSource& replacement_source() {
    static RandomSource source;
    return source;
}

} // namespace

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

void set_random_source(RandomSource source) {
    replacement_source() = std::move(source);
}

} // namespace burg
