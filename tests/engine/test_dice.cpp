/*
 * Checks how raw 32-bit random values become targets, variances and grades. Scripted tests put a
 * ScriptedRandom with chosen values in place, call the f_ functions, which draw from it without
 * being handed it, and count the draws to show that none is lost or added. Distribution tests use
 * a SeededRandom instead, sort many results into slots and judge the counts with chi_square.
 */
#include "dice.hpp"

#include "random_source.hpp"
#include "scripted_dice.hpp"
#include "settlement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace burg {
namespace {

using test_support::dice_for;
using test_support::die;
using test_support::fraction;
using test_support::largest;
using test_support::ScriptedRandom;
using test_support::SeededRandom;

TEST(Target, SpansBaseMinusSpreadToBasePlusSpreadInOneDraw) {
    struct Case {
        std::string_view label;
        int lowest;
        int highest;
    };
    const Case cases[] = {
        {"Wayside (~5 locations)", 3, 7},    {"Hamlet (~15 locations)", 12, 18},
        {"Village (~30 locations)", 26, 34}, {"Town (~75 locations)", 68, 82},
        {"City (~150 locations)", 140, 160}, {"Capitol (~250 locations)", 230, 270},
    };
    for (const auto& c : cases) {
        const auto& type = f_get_settlement_type(c.label);
        // r = 0 gives k = 0, the base; r = 0.5 gives k = n, the base plus n; the largest r
        // gives k = 2n, the base minus n.
        ScriptedRandom random({0, largest, fraction(0.5)});
        EXPECT_EQ(f_draw_target(type), type.iBaseCount) << c.label;
        EXPECT_EQ(f_draw_target(type), c.lowest) << c.label;
        EXPECT_EQ(f_draw_target(type), c.highest) << c.label;
        EXPECT_EQ(random.draws(), 3u);
    }
}

TEST(Variance, MapsTheUpperHalfOfKToNegativeResults) {
    struct Case {
        std::int16_t spread;
        std::uint32_t value;
        int expected;
    };
    // With n as the spread, a value r picks k = floor(r * (2n + 1)); a k up to n is the result
    // itself, and a larger one gives n - k. For n = 2 and r = 0.75, k = floor(3.75) = 3 and the
    // result is 2 - 3 = -1. A spread of 0 leaves only k = 0 but still uses up its draw.
    const Case cases[] = {
        {0, 0, 0},
        {0, largest, 0},
        {2, 0, 0},
        {2, fraction(0.25), 1},  // k = 1
        {2, fraction(0.5), 2},   // k = 2 = n, the last positive result
        {2, fraction(0.75), -1}, // k = 3, the first negative one
        {2, largest, -2},        // k = 2n
        {20, fraction(0.5), 20},
        {20, largest, -20},
    };
    for (const auto& c : cases) {
        ScriptedRandom random({c.value});
        EXPECT_EQ(f_get_variance(c.spread), c.expected) << c.spread << " " << c.value;
        EXPECT_EQ(random.draws(), 1u);
    }
}

TEST(Grade, SumsOfThreeDiceMapToTheirGrades) {
    const std::map<int, std::string_view> expected{
        {3, "---"},     {4, "---"},      {5, "--"},       {6, "--"},       {7, "-"},  {8, "-"},
        {9, "Average"}, {10, "Average"}, {11, "Average"}, {12, "Average"}, {13, "+"}, {14, "+"},
        {15, "++"},     {16, "++"},      {17, "+++"},     {18, "+++"},
    };
    for (const auto& [sum, grade] : expected) {
        ScriptedRandom random(dice_for(sum));
        EXPECT_EQ(f_get_value(), grade) << sum;
        EXPECT_EQ(random.left(), 0u) << "a grade takes exactly three draws";
    }
}

TEST(Grade, DrawsAtTheEdgesGiveTheLowestAndHighestDie) {
    {
        // The value 0 throws a 1 and the largest value a 6, so the two sums tested are the
        // extremes 3 and 18.
        ScriptedRandom random({0, 0, 0});
        EXPECT_EQ(f_get_value(), "---");
    }
    {
        ScriptedRandom random({largest, largest, largest});
        EXPECT_EQ(f_get_value(), "+++");
    }
    {
        // Just below the edge of a die must not round up into the next one.
        ScriptedRandom random({die(2) - 1, die(2) - 1, die(2)});
        EXPECT_EQ(f_get_value(), "---"); // 1 + 1 + 2
    }
}

TEST(RandomSource, ValuesStayInsideTheUnitInterval) {
    {
        // A value v becomes v / 2^32, so the largest gives 1 - 2^-32. A double holds that exactly,
        // which allows EXPECT_EQ; a result of 1.0 would let a scaled draw land one past its last
        // choice.
        ScriptedRandom random({0, largest});
        EXPECT_EQ(f_get_random(), 0.0);
        const double top = f_get_random();
        EXPECT_LT(top, 1.0);
        EXPECT_EQ(top, 1.0 - 1.0 / 4294967296.0);
    }
    f_seed_random();
    for (int i = 0; i < 10000; ++i) {
        const double r = f_get_random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

// Pearson's statistic of observed counts against expected probabilities.
double chi_square(const std::vector<long>& observed, const std::vector<double>& probability) {
    // Both vectors need the same order and length, at least one observation and no zero
    // probability, since each expected count is a divisor below.
    long total = 0;
    for (const long count : observed) {
        total += count;
    }
    double statistic = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double expected = probability[i] * static_cast<double>(total);
        const double difference = static_cast<double>(observed[i]) - expected;
        // For example, 4100 seen where 4000 are expected adds 100 * 100 / 4000 = 2.5.
        statistic += difference * difference / expected;
    }
    return statistic;
}

TEST(Distribution, GradesFollowTheThreeDiceTable) {
    SeededRandom random(20261222);
    std::vector<long> observed(grades.size());
    // This is 1000 times the 6 * 6 * 6 throws of three dice, so the expected counts are whole,
    // from 4000 for an outermost grade to 104,000 for the middle one.
    for (int roll = 0; roll < 216'000; ++roll) {
        const auto grade = f_get_value();
        const auto at = std::find(grades.begin(), grades.end(), grade);
        ASSERT_NE(at, grades.end());
        ++observed[static_cast<std::size_t>(at - grades.begin())];
    }
    // The order has to match that of grades. Each numerator counts throws: the sums 3 and 4 arise
    // in 1 + 3 = 4 ways, 9 to 12 in 25 + 27 + 27 + 25 = 104.
    const std::vector<double> probability{4 / 216.0,  16 / 216.0, 36 / 216.0, 104 / 216.0,
                                          36 / 216.0, 16 / 216.0, 4 / 216.0};
    // 6 degrees of freedom: 22.46 is the 0.1 % point.
    EXPECT_LT(chi_square(observed, probability), 22.46);
}

TEST(Distribution, VarianceIsUniformOverItsRange) {
    // One generator with a fixed seed serves the spreads in the map's ascending order, so adding a
    // spread changes the draws of the larger ones and with them their statistics.
    SeededRandom random(7);
    // The 0.1 % points of chi-square with 2n degrees of freedom.
    const std::map<std::int16_t, double> bounds{{2, 18.47}, {3, 22.46},  {4, 26.12},
                                                {7, 36.12}, {10, 45.31}, {20, 73.40}};
    for (const auto& [spread, bound] : bounds) {
        std::vector<long> observed(static_cast<std::size_t>(2 * spread + 1));
        for (int roll = 0; roll < 2000 * (2 * spread + 1); ++roll) {
            const int result = f_get_variance(spread);
            ASSERT_GE(result, -spread);
            ASSERT_LE(result, spread);
            // For spread 2 the result -2 lands in slot 0 and 2 in slot 4; the range checks above
            // keep the index inside observed.
            const int slot = result + spread;
            ++observed[static_cast<std::size_t>(slot)];
        }
        const std::vector<double> probability(observed.size(),
                                              1.0 / static_cast<double>(observed.size()));
        EXPECT_LT(chi_square(observed, probability), bound) << spread;
    }
}

} // namespace
} // namespace burg
