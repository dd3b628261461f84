#include "random_source.hpp"

#include <array>
#include <bit>
#include <chrono>
#include <random>

namespace burg {

namespace {

constexpr double two_to_minus_32 = 1.0 / 4294967296.0;

// PCG32 (XSH RR): a 64-bit linear congruential state whose high bits are shifted and rotated
// into each 32-bit value. Every 32-bit value comes equally often over its period, and a value
// costs a multiplication, where the Mersenne Twister's refills of its 624 words cost more.
class Pcg32 {
public:
    void seed(std::uint64_t state, std::uint64_t stream) {
        increment_ = stream << 1U | 1U;
        state_ = 0;
        next();
        state_ += state;
        next();
    }
    std::uint32_t next() {
        const auto old = state_;
        state_ = old * 6364136223846793005ULL + increment_;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        const auto rotation = static_cast<int>(old >> 59U);
        return std::rotr(xorshifted, rotation);
    }

private:
    std::uint64_t state_ = 0x853c49e6748fea9bULL;
    std::uint64_t increment_ = 0xda3e39cb94b95bdbULL;
};

Pcg32 generator;

RandomSource& replacement_source() {
    static RandomSource source;
    return source;
}

} // namespace

void f_seed_random() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::array<std::uint32_t, 4> words{};
    seed.generate(words.begin(), words.end());
    generator.seed(std::uint64_t{words[0]} << 32U | words[1],
                   std::uint64_t{words[2]} << 32U | words[3]);
}

double f_get_random() {
    const auto& source = replacement_source();
    const std::uint32_t m = source ? source() : generator.next();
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
