/*
 * Checks the text and tab stops that f_render_report makes from a list of entries. Entries go in
 * through insert_text in the order a test names them, but rows come out in the list's own order,
 * cut off at the target. The numbered form starts its header with an empty cell and takes four
 * stops instead of three.
 */
#include "report.hpp"

#include "record_builders.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace burg {
namespace {

using test_support::insert_text;

EntryList list_of(std::initializer_list<std::string_view> entries) {
    EntryList list;
    for (const auto entry : entries) {
        insert_text(list, entry);
    }
    return list;
}

TEST(RenderReport, BothFormsByteForByte) {
    const auto list = list_of({"Mill\t+\t-\tAverage", "Inn\t---\t+++\t++", "Well\t--\t-\t+"});
    struct Case {
        std::int16_t target;
        bool numbered;
        std::string text;
        std::vector<double> stops;
    };
    // Mill goes in first, yet Inn heads each text because the list is read in order. Target 2
    // therefore drops Well, the last in order, not the last inserted.
    const Case cases[] = {
        {3,
         true,
         "\tLocation\tCost\tQuality\tSelection\r\n"
         " 1.)\tInn\t---\t+++\t++\r\n"
         " 2.)\tMill\t+\t-\tAverage\r\n"
         " 3.)\tWell\t--\t-\t+\r\n",
         {0.38, 2, 3, 4}},
        {3,
         false,
         "Location\tCost\tQuality\tSelection\r\n"
         "Inn\t---\t+++\t++\r\n"
         "Mill\t+\t-\tAverage\r\n"
         "Well\t--\t-\t+\r\n",
         {1.62, 2.62, 3.62}},
        {2,
         true,
         "\tLocation\tCost\tQuality\tSelection\r\n"
         " 1.)\tInn\t---\t+++\t++\r\n"
         " 2.)\tMill\t+\t-\tAverage\r\n",
         {0.38, 2, 3, 4}},
        {5,
         false, // never past the end of the list
         "Location\tCost\tQuality\tSelection\r\n"
         "Inn\t---\t+++\t++\r\n"
         "Mill\t+\t-\tAverage\r\n"
         "Well\t--\t-\t+\r\n",
         {1.62, 2.62, 3.62}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "target " << c.target << (c.numbered ? ", numbered" : ", not numbered"));
        const auto report = f_render_report(list, c.target, c.numbered);
        EXPECT_EQ(report.text, c.text);
        EXPECT_EQ(report.tab_stops, c.stops);
    }
}

// Equal entries all stay in the list, so the twelve rows differ in their numbers alone: one space
// stands before 7 and before 12 alike.
TEST(RenderReport, NumbersHaveNoPadding) {
    EntryList list;
    for (int i = 0; i < 12; ++i) {
        insert_text(list, "Inn\t-\t-\t-");
    }
    const auto text = f_render_report(list, 12, true).text;
    EXPECT_NE(text.find("\r\n 7.)\tInn\t-\t-\t-\r\n 8.)\t"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n 12.)\tInn\t-\t-\t-\r\n")) << text;
}

} // namespace
} // namespace burg
