/*
 * Checks the data file named by SHIPPED_FILE, both as records picked by f_read_pass with a test on
 * their counts and as raw bytes. The first view is taken for each settlement type, the second
 * once.
 */
#include "generation_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace burg {
namespace {

const std::string shipped = SHIPPED_FILE;

TEST(ShippedFile, EverySizeHasRandomDrawsAndEnoughChoice) {
    for (const auto& type : settlement_types) {
        const auto guaranteed =
            f_read_pass(shipped, type, [](std::int16_t count) { return count > 0; });
        // A count of 0 passes here though not above: such a record is never certain but can still
        // be drawn.
        const auto eligible =
            f_read_pass(shipped, type, [](std::int16_t count) { return count != -1; });
        // Adds up counts, not records: two records with counts 2 and 1 make three certain entries.
        long certain = 0;
        for (const auto& record : guaranteed) {
            certain += f_get_type_count(record, type);
        }
        // Below the smallest target, so that every report holds some random draws.
        EXPECT_LT(certain, type.iBaseCount - type.iSpread) << type.szLabel;
        EXPECT_GE(eligible.size(), 20u) << type.szLabel;
    }
}

TEST(ShippedFile, IsPlainCrLfTextWithDistinctNames) {
    std::ifstream in(shipped, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(content.ends_with("\r\n"));
    for (std::size_t at = content.find('\n'); at != std::string::npos;
         at = content.find('\n', at + 1)) {
        ASSERT_EQ(content[at - 1], '\r') << "a line end that is not CR LF at byte " << at;
    }
    EXPECT_EQ(content.find("\r\n\r\n"), std::string::npos) << "a blank line";

    const auto records =
        f_read_pass(shipped, settlement_types[0], [](std::int16_t) { return true; });
    std::set<std::string> names;
    for (const auto& record : records) {
        // The set compares exact bytes, so names that differ only in case count as distinct.
        EXPECT_TRUE(names.insert(record.szName).second) << record.szName;
    }
    EXPECT_GE(records.size(), 80u);
}

} // namespace
} // namespace burg
