/*
 * Checks that a label's first four characters select its row of settlement_types.
 */
#include "settlement.hpp"

#include <gtest/gtest.h>

namespace burg {
namespace {

TEST(SettlementType, EachLabelGivesItsOwnRowByItsFirstFourCharacters) {
    for (const auto& type : settlement_types) {
        // Comparing addresses demands a reference into the table itself, not an equal copy.
        EXPECT_EQ(&f_get_settlement_type(type.szLabel), &type) << type.szLabel;
        EXPECT_EQ(type.szLabel.substr(0, 4), type.szKey);
    }
    EXPECT_EQ(f_get_settlement_type("Capitol, whatever follows").iColumn, 6);
    EXPECT_EQ(f_get_settlement_type("Town").iColumn, 4);
    // Lower-case "city" gets column 1.
    EXPECT_EQ(f_get_settlement_type("city (~150 locations)").iColumn, 1)
        << "keys are case-sensitive";
}

} // namespace
} // namespace burg
