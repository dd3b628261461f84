#pragma once

#include "random_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace burg::test_support {

// The largest value the source can give: r = 1 - 2^-32.
inline constexpr std::uint32_t largest = 0xFFFFFFFFu;

// The source value for an exact fraction such as 0.5 or 0.25.
constexpr std::uint32_t fraction(double r) {
    return static_cast<std::uint32_t>(r * 4294967296.0);
}

// The lowest source value that rolls die d (1 to 6).
constexpr std::uint32_t die(int d) {
    return static_cast<std::uint32_t>((d - 1) * 715827883u);
}

// Three dice that add up to sum (3 to 18), as source values.
inline std::vector<std::uint32_t> dice_for(int sum) {
    std::vector<std::uint32_t> values;
    for (int left = 3; left > 0; --left) {
        const int d = std::min(6, sum - (left - 1));
        values.push_back(die(d));
        sum -= d;
    }
    return values;
}

// The draws of several grades in a row, each given by its sum of three dice.
inline std::vector<std::uint32_t> grades_of(std::initializer_list<int> sums) {
    std::vector<std::uint32_t> values;
    for (const int sum : sums) {
        const auto dice = dice_for(sum);
        values.insert(values.end(), dice.begin(), dice.end());
    }
    return values;
}

// Sequences of draws joined in order.
inline std::vector<std::uint32_t> script(std::initializer_list<std::vector<std::uint32_t>> parts) {
    std::vector<std::uint32_t> values;
    for (const auto& part : parts) {
        values.insert(values.end(), part.begin(), part.end());
    }
    return values;
}

// Replaces the process-wide source for the life of the object with the given values, in
// order. Running out is a test failure.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> values)
        : values_(std::move(values))
        , installed_([this] {
            if (next_ == values_.size()) {
                ADD_FAILURE() << "the scripted random source ran out after " << next_ << " draws";
                return 0u;
            }
            return values_[next_++];
        }) {}

    std::size_t draws() const { return next_; }
    std::size_t left() const { return values_.size() - next_; }

private:
    std::vector<std::uint32_t> values_;
    std::size_t next_ = 0;
    ScopedRandomSource installed_;
};

// A deterministic stand-in for the clock-seeded generator, for distribution tests.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed)
        : engine_(seed) {}

private:
    std::mt19937 engine_;
    ScopedRandomSource installed_{[this] { return static_cast<std::uint32_t>(engine_()); }};
};

} // namespace burg::test_support
