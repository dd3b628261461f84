/*
 * Checks report text byte for byte, first from hand-built lists and then through generate_report()
 * with its random draws scripted. The draws are used up in the order the run asks for them, so a
 * script has to follow that order: the target, then for each entry its choice, where there is one,
 * and its grades. left() then shows whether the run took as many draws as expected. The last test
 * ties longest_report() to a real run that reaches its bound.
 */
#include "report.hpp"

#include "generate.hpp"
#include "generation_error.hpp"
#include "generation_file.hpp"
#include "record_builders.hpp"
#include "scratch_files.hpp"
#include "scripted_dice.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace burg {
namespace {

using test_support::data_file;
using test_support::fraction;
using test_support::grades_of;
using test_support::insert_text;
using test_support::largest;
using test_support::script;
using test_support::ScriptedRandom;

EntryList list_of(std::initializer_list<std::string_view> entries) {
    EntryList list;
    for (const auto entry : entries) {
        insert_text(list, entry);
    }
    return list;
}

TEST(RenderReport, BothFormsByteForByte) {
    // The entries go in as Mill, Inn, Well and are expected as Inn, Mill, Well: the order comes
    // from the list, which the renderer just walks.
    const auto list = list_of({"Mill\t+\t-\tAverage", "Inn\t---\t+++\t++", "Well\t--\t-\t+"});
    struct Case {
        std::int16_t target;
        bool numbered;
        std::string text;
        std::vector<double> stops;
    };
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
        const auto report = f_render_report(list, c.target, c.numbered);
        EXPECT_EQ(report.text, c.text);
        EXPECT_EQ(report.tab_stops, c.stops);
    }
}

TEST(RenderReport, NumbersHaveNoPadding) {
    EntryList list;
    // Twelve equal entries stay twelve lines, and take the numbers from one digit to two.
    for (int i = 0; i < 12; ++i) {
        insert_text(list, "Inn\t-\t-\t-");
    }
    const auto text = f_render_report(list, 12, true).text;
    EXPECT_NE(text.find("\r\n 7.)\tInn\t-\t-\t-\r\n 8.)\t"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n 12.)\tInn\t-\t-\t-\r\n")) << text;
}

TEST(GenerateReport, AWholeRunFromLabelAndPath) {
    // Target 5 - 2 = 3; the inn is certain for a wayside; then two draws among Inn,
    // Blacksmith and Well (the temple is excluded).
    ScriptedRandom random(script({{largest},
                                  grades_of({3, 4, 5}),
                                  {largest},
                                  grades_of({18, 12, 9}),
                                  {fraction(0.5)},
                                  grades_of({13, 15, 17})}));
    EntryList list;
    const auto report =
        generate_report("Wayside (~5 locations)", data_file("wayside.txt"), true, list);
    EXPECT_EQ(random.left(), 0u);
    // The inn came first with 3, 4, 5 (---, ---, --), then the well with 18, 12, 9 and the
    // blacksmith with 13, 15, 17; the report lists them by name, not as drawn.
    EXPECT_EQ(report.text, "\tLocation\tCost\tQuality\tSelection\r\n"
                           " 1.)\tBlacksmith\t+\t++\t+++\r\n"
                           " 2.)\tInn\t---\t---\t--\r\n"
                           " 3.)\tWell\t+++\tAverage\tAverage\r\n");
}

TEST(GenerateReport, LongestReportIsTheLargestSizeDrawnInFullOnTheLongestName) {
    // Six one-digit counts, all of the line the rest: every entry of a capitol drawn at its
    // largest target (the middle draw of 41 gives +20) bears this name, graded "Average" thrice.
    const std::string counts = "\t0\t0\t0\t0\t0\t9";
    const std::string line = std::string(max_line_length - counts.size(), 'x') + counts;
    std::vector<std::uint32_t> draws{fraction(0.5)};
    const auto average = grades_of({10, 10, 10});
    // 270 is 250 + 20. The count of 9 gives the first nine entries without a choosing draw, so the
    // other 261 each take one more.
    for (int i = 0; i < 270; ++i) {
        if (i >= 9) {
            draws.push_back(0); // the one record, drawn
        }
        draws.insert(draws.end(), average.begin(), average.end());
    }
    draws.push_back(fraction(0.5)); // the target of the run on the longer line
    const test_support::TempDir scratch;
    const auto path = scratch.write("longest.txt", line);
    ScriptedRandom random(std::move(draws));
    EntryList list;
    const auto report = generate_report("Capitol (~250 locations)", path, true, list);
    // The draw left is the target meant for the second run, so the first took exactly the rest.
    EXPECT_EQ(random.left(), 1u);
    const auto longest = longest_report();
    // Equality, not a bound: an estimate too large by one byte fails as well as one too small.
    EXPECT_EQ(report.text.size(), longest.bytes);
    EXPECT_EQ(static_cast<std::size_t>(std::count(report.text.begin(), report.text.end(), '\n')),
              longest.lines);
    // A name one byte longer makes the line too long to read.
    EntryList more;
    // The y goes in front of the name, so the counts are unchanged and only the length, one past
    // max_line_length, differs.
    EXPECT_THROW(generate_report("Capitol (~250 locations)",
                                 scratch.write("longer.txt", "y" + line), true, more),
                 GenerationError);
}

} // namespace
} // namespace burg
