#include "name_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace burg {
namespace {

// Enough names to grow the index several times and fill many chunks, of lengths from none to
// more than a chunk holds, each added twice and once more from the table's own view of it.
TEST(NameTable, EachNameOnceUnderItsFirstIdAcrossGrowth) {
    std::mt19937 engine(3);
    std::vector<std::string> names{""};
    for (int i = 0; i < 5000; ++i) {
        names.push_back(std::to_string(i) + std::string(engine() % 40, 'x'));
    }
    names.push_back(std::string(100000, 'y'));
    names.push_back(std::string(99999, 'y'));
    NameTable table;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(table.add(names[i]), i);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(table.add(names[i]), i);
        ASSERT_EQ(table.add(table[static_cast<NameId>(i)]), i);
        ASSERT_EQ(table[static_cast<NameId>(i)], names[i]);
    }
    EXPECT_EQ(table.size(), names.size());
    table.clear();
    EXPECT_EQ(table.size(), 0U);
    EXPECT_EQ(table.add(names[1]), 0U);
}

// Hashes that make names collide, as the keyed hash does only by chance: the table must tell
// names apart by their bytes wherever their hashes meet. It keeps the low half of a hash, so
// hashes that differ only in the high half collide there too.
std::uint64_t one_hash(std::string_view /*name*/) {
    return 0x5EED;
}
std::uint64_t high_half_only(std::string_view name) {
    return std::uint64_t{name.size()} << 32;
}
std::uint64_t by_length(std::string_view name) {
    return name.size();
}
std::uint64_t by_first_byte(std::string_view name) {
    return name.empty() ? 0 : static_cast<unsigned char>(name.front());
}

TEST(NameTable, NamesWhoseHashesCollideKeepIdsOfTheirOwn) {
    struct Case {
        const char* hash;
        NameHash function;
    };
    const Case cases[] = {
        {"one hash for every name", one_hash},
        {"hashes that differ in the high half alone", high_half_only},
        {"a hash for each length", by_length},
        {"a hash for each first byte", by_first_byte},
    };
    // Names that meet under those hashes: of one length and differing in one byte, the last
    // or the first, in a letter's case alone, prefixes of one another, and the empty name;
    // enough of them to grow the index twice.
    std::vector<std::string> names{""};
    for (int i = 0; i < 500; ++i) {
        const auto number = std::to_string(i);
        names.push_back("Stall " + number);
        names.push_back("stall " + number);
        names.push_back(number + " Stall");
    }
    for (std::size_t length = 1; length <= 40; ++length) {
        names.emplace_back(length, 'a');
        names.push_back(std::string(length - 1, 'a') + 'b');
    }
    names.emplace_back("a\0b", 3);
    names.emplace_back("a\0c", 3);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.hash);
        NameTable table(c.function);
        for (int filling = 0; filling < 2; ++filling) {
            SCOPED_TRACE(filling == 0 ? "first filling" : "after clear()");
            for (std::size_t i = 0; i < names.size(); ++i) {
                ASSERT_EQ(table.add(names[i]), i) << testing::PrintToString(names[i]);
            }
            ASSERT_EQ(table.size(), names.size());
            for (std::size_t i = 0; i < names.size(); ++i) {
                ASSERT_EQ(table[static_cast<NameId>(i)], names[i]);
                ASSERT_EQ(table.add(names[i]), i) << testing::PrintToString(names[i]);
            }
            ASSERT_EQ(table.size(), names.size()) << "a name added again adds nothing";
            table.clear();
        }
    }
}

} // namespace
} // namespace burg
