#include "name_table.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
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

} // namespace
} // namespace burg
