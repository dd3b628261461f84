#include "name_order.hpp"
#include "name_ranker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace burg {
namespace {

// Distinct names drawn from a fixed seed: bytes of every kind, with the letters and the bytes
// next to them ('@', '[', '`', '{') and the ends of the byte range drawn most; many names start
// with one of a few prefixes whose lengths fall on either side of 8-byte boundaries, some end
// where a prefix ends, and some differ from another name in the case of their letters alone, and
// some in one byte by the bit that would be a letter's case.
std::vector<std::string> random_names(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    const auto below = [&random](std::size_t bound) {
        return static_cast<std::size_t>(random() % bound);
    };
    constexpr std::string_view near_letters = "AaMmZz@[`{\x00\x7f\x80\xff";
    const auto byte = [&]() -> char {
        switch (below(4)) {
        case 0:
            return static_cast<char>(below(256));
        case 1:
            return near_letters[below(near_letters.size() + 1) % near_letters.size()];
        default:
            return static_cast<char>((below(2) != 0 ? 'a' : 'A') + below(26));
        }
    };
    const auto bytes = [&](std::size_t size) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i) {
            text += byte();
        }
        return text;
    };
    std::vector<std::string> prefixes{""};
    for (const std::size_t size : {1, 7, 8, 9, 15, 16, 17, 23, 24, 25, 40}) {
        prefixes.push_back(bytes(size));
    }
    std::set<std::string> names;
    std::vector<std::string> drawn;
    while (names.size() < count) {
        std::string name;
        const auto variant = below(4);
        if (!drawn.empty() && variant == 0) {
            // Another name with the case of some of its letters changed.
            name = drawn[below(drawn.size())];
            for (auto& c : name) {
                if (below(2) != 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
                    c = static_cast<char>(c ^ 0x20);
                }
            }
        } else if (!drawn.empty() && variant == 1) {
            // Another name with one byte of any kind, anywhere in it, off by the bit that
            // tells a letter's cases apart: '[' and '{' differ as 'A' and 'a' do.
            name = drawn[below(drawn.size())];
            if (!name.empty()) {
                auto& c = name[below(name.size())];
                c = static_cast<char>(c ^ 0x20);
            }
        } else {
            name = prefixes[below(prefixes.size())] + bytes(below(12));
        }
        if (names.insert(name).second) {
            drawn.push_back(name);
        }
    }
    return drawn;
}

TEST(NameOrder, RankingAgreesWithSortingByNameLess) {
    std::uint64_t seed = 20261225;
    for (const std::size_t count : {1, 2, 3, 17, 300, 5000}) {
        SCOPED_TRACE(count);
        const auto names = random_names(count, seed++);
        const std::vector<std::string_view> views(names.begin(), names.end());
        std::vector<std::uint32_t> sorted(names.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        std::sort(sorted.begin(), sorted.end(), [&views](std::uint32_t a, std::uint32_t b) {
            return name_less(views[a], views[b]);
        });

        const auto ranks = rank_names(views);
        ASSERT_EQ(ranks.size(), names.size());
        for (std::uint32_t place = 0; place < sorted.size(); ++place) {
            ASSERT_EQ(ranks[sorted[place]], place)
                << testing::PrintToString(names[sorted[place]]) << " belongs at " << place;
        }
    }
}

// The order of names that differ first at one byte, written out rather than taken from the
// folding under test: every byte between the letters' two cases ('[', '\', ']', '^', '_' and
// '`'), the letters at either end of the alphabet and the bytes just outside them. Each name
// differs the other way in its last byte from the name its byte would meet if that byte were
// folded wrongly ('[' like a letter, to '{'; '@' to '`'; 'A' or 'Z' not at all), so a fold in
// the wrong place turns the two round.
constexpr std::array<std::string_view, 16> ordered_from_their_first_difference{
    "@xxxxxxxb", "[xxxxxxxb", "\\xxxxxxxb", "]xxxxxxxb",    "^xxxxxxxb", "_xxxxxxxb",
    "`xxxxxxxa", "axxxxxxxa", "Axxxxxxxb",  "zxxxxxxxa",    "Zxxxxxxxb", "{xxxxxxxa",
    "|xxxxxxxa", "}xxxxxxxa", "~xxxxxxxa",  "\x7Fxxxxxxxa",
};

// Those names after a shared prefix, so that the byte that tells them apart stands just before,
// at and just after each 8-byte boundary, where the ranking folds eight bytes at once:
// "aaaaaaaaaaaaaaaaaaaaaaaa[xxxxxxxb" before "aaaaaaaaaaaaaaaaaaaaaaaa{xxxxxxxa", and so on.
TEST(NameOrder, BytesBetweenTheCasesOnEitherSideOfEightByteBoundaries) {
    for (const std::size_t at : {7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33}) {
        SCOPED_TRACE("told apart at byte " + std::to_string(at));
        std::vector<std::string> names;
        for (const auto tail : ordered_from_their_first_difference) {
            names.push_back(std::string(at, 'a') + std::string(tail));
        }
        const std::vector<std::string_view> views(names.begin(), names.end());
        for (std::uint32_t i = 0; i < views.size(); ++i) {
            for (std::uint32_t j = 0; j < views.size(); ++j) {
                const auto pair =
                    testing::PrintToString(names[i]) + " and " + testing::PrintToString(names[j]);
                EXPECT_EQ(name_less(views[i], views[j]), i < j) << pair;
                if (i != j) {
                    const std::vector<std::uint32_t> ranks{i < j ? 0U : 1U, i < j ? 1U : 0U};
                    EXPECT_EQ(rank_names({views[i], views[j]}), ranks) << pair;
                }
            }
        }
        // All at once, last first and shuffled: each name's rank is its place above.
        std::vector<std::uint32_t> places(views.size());
        std::iota(places.begin(), places.end(), 0);
        std::mt19937 random(static_cast<std::uint32_t>(at));
        for (int order = 0; order < 3; ++order) {
            if (order == 1) {
                std::reverse(places.begin(), places.end());
            } else if (order == 2) {
                std::shuffle(places.begin(), places.end(), random);
            }
            std::vector<std::string_view> given;
            for (const auto place : places) {
                given.push_back(views[place]);
            }
            EXPECT_EQ(rank_names(given), places);
        }
    }
}

} // namespace
} // namespace burg
