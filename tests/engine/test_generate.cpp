/*
 * Drives f_build_entries and generate_report with scripted random values against small files, most
 * of them written to a scratch directory. A script follows the order in which the code draws: for
 * a whole report the target, then the grades of the guaranteed entries, then for each place still
 * open a record and its three grades. Each grade takes three values, so one misplaced draw shifts
 * what follows, and random.left() shows whether a script was used up exactly.
 */
#include "generate.hpp"

#include "format_limits.hpp"
#include "generation_error.hpp"
#include "location_list.hpp"
#include "outcomes.hpp"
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

using test_support::contents;
using test_support::data_file;
using test_support::failure_of;
using test_support::fraction;
using test_support::grades_of;
using test_support::largest;
using test_support::record_line;
using test_support::script;
using test_support::ScriptedRandom;
using test_support::SeededRandom;
using test_support::TempDir;

const SettlementType& wayside = settlement_types[0];

// A generation file whose records count the same for every size.
std::string file_of(std::initializer_list<std::pair<std::string_view, int>> records) {
    std::string content;
    for (const auto& [name, count] : records) {
        content += record_line(name, count) + "\r\n";
    }
    return content;
}

TEST(BuildEntries, GuaranteedThenRandomEntriesWithTheirDrawsInOrder) {
    TempDir dir;
    // The counts differ in meaning: Inn 1 is guaranteed once and can be drawn again, Mill 0 can
    // only be drawn, and Keep -1 is left out. Shrine -2 is drawn like Mill, because -1 alone
    // excludes.
    const auto path =
        dir.write("town.txt", file_of({{"Inn", 1}, {"Mill", 0}, {"Keep", -1}, {"Shrine", -2}}));
    // The guaranteed inn's grades, then per draw: the record (of Inn, Mill, Shrine) and grades.
    ScriptedRandom random(script({grades_of({3, 10, 18}),
                                  {largest},
                                  grades_of({5, 7, 13}),
                                  {0},
                                  grades_of({15, 17, 12}),
                                  {fraction(0.5)},
                                  grades_of({9, 9, 9})}));
    EntryList list;
    f_build_entries({wayside, path, 4}, list);
    EXPECT_EQ(random.left(), 0u);
    // The entries appear in sorted order, not in drawing order. The drawn inn with "++" precedes
    // the guaranteed one with "---" because '+' comes before '-' in ASCII. The value 0.5 chose
    // Mill, as floor(0.5 * 3) = 1 counts from 0.
    EXPECT_EQ(contents(list), (std::vector<std::string>{
                                  "Inn\t++\t+++\tAverage",
                                  "Inn\t---\tAverage\t+++",
                                  "Mill\tAverage\tAverage\tAverage",
                                  "Shrine\t--\t-\t+",
                              }));
}

TEST(BuildEntries, GuaranteedEntriesAtOrAboveTheTargetMakeNoDraws) {
    struct Case {
        std::string content;
        std::int16_t target;
        std::size_t entries;
    };
    // Guaranteed entries are not cut down to the target: in the second case all 4 + 5 = 9 stay
    // although 5 were wanted. The third case meets its target exactly, so no place is open for a
    // draw.
    const Case cases[] = {
        {file_of({{"Inn", 3}, {"Mill", -1}}), 3, 3},
        {file_of({{"Inn", 4}, {"Mill", 5}, {"Keep", 0}}), 5, 9},
        {file_of({{"Inn", 4}, {"Mill", 5}, {"Keep", 0}}), 9, 9},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "target " << c.target << ", " << c.entries << " guaranteed entries");
        const auto path = dir.write("certain.txt", c.content);
        // An entry takes nine values, three dice for each of its three grades, so 3 entries need
        // 27 and 9 entries need 81.
        std::vector<std::uint32_t> script(3 * 3 * c.entries, 0);
        ScriptedRandom random(script);
        EntryList list;
        f_build_entries({wayside, path, c.target}, list);
        EXPECT_EQ(list.size(), c.entries);
        EXPECT_EQ(random.left(), 0u) << "only the grades are drawn";
    }
}

TEST(BuildEntries, TheLargestDrawChoosesTheLastEligibleRecord) {
    // 32766 is the most records that one pass keeps. Scaled by it and rounded down, the largest
    // value gives 32765, the last index counting from 0; a result of 32766 would reach past the
    // end.
    for (const int eligible : {1, 3, 32766}) {
        SCOPED_TRACE(testing::Message() << eligible << " eligible records");
        std::string content;
        for (int i = 1; i <= eligible; ++i) {
            content += std::to_string(i) + "\t0\t0\t0\t0\t0\t0\n";
        }
        TempDir dir;
        // The excluded record stands at the end of the file, so a choice that counted it among the
        // eligible ones would show up as the name "last".
        const auto path = dir.write("eligible.txt", content + "last\t-1\t-1\t-1\t-1\t-1\t-1\n");
        ScriptedRandom random(
            script({{largest}, grades_of({10, 10, 10}), {0}, grades_of({10, 10, 10})}));
        EntryList list;
        f_build_entries({wayside, path, 2}, list);
        EXPECT_EQ(contents(list), (std::vector<std::string>{"1\tAverage\tAverage\tAverage",
                                                            std::to_string(eligible) +
                                                                "\tAverage\tAverage\tAverage"}))
            << eligible;
    }
}

TEST(BuildEntries, Failures) {
    struct Case {
        std::string_view what;
        std::string content;
        ErrorKind kind;
        std::size_t entries_left;
    };
    // A failure here leaves the entries added before it in the list. Of 20000 inns and 20000
    // mills, all the inns and 12767 mills are in when the limit of 32767 is reached, and a single
    // record with the count 32767 fails at the same size.
    const Case cases[] = {
        {"nothing eligible", file_of({{"Keep", -1}, {"Wall", -1}}), ErrorKind::index_out_of_range,
         0},
        {"no lines at all", "", ErrorKind::index_out_of_range, 0},
        {"a selected count of 32767", file_of({{"Inn", 32767}}), ErrorKind::overflow, 32767},
        {"guaranteed entries past 32767", file_of({{"Inn", 20000}, {"Mill", 20000}}),
         ErrorKind::overflow, 32767},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir.write("bad.txt", c.content);
        SeededRandom random(3);
        EntryList list;
        EXPECT_EQ(failure_of([&] {
                      f_build_entries({wayside, path, 5}, list);
                  }),
                  std::pair(c.kind, 0L))
            << c.what;
        EXPECT_EQ(list.size(), c.entries_left) << c.what;
    }
    {
        ScriptedRandom random({0});
        EntryList list;
        EXPECT_EQ(failure_of([&] {
                      f_build_entries({wayside, dir.write("none.txt", ""), 3}, list);
                  }),
                  std::pair(ErrorKind::index_out_of_range, 0L));
        EXPECT_EQ(random.draws(), 1u) << "the record is drawn before it is looked for";
    }
    EntryList list;
    EXPECT_EQ(failure_of([&] {
                  f_build_entries({wayside, (dir.path() / "missing").string(), 3}, list);
              }),
              std::pair(ErrorKind::file_error, 0L));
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
    // Numbers are given after sorting: the inn is made first but printed second. Of the three
    // eligible records the largest value takes index 2, Well, and 0.5 takes floor(1.5) = 1,
    // Blacksmith.
    EXPECT_EQ(report.text, "\tLocation\tCost\tQuality\tSelection\r\n"
                           " 1.)\tBlacksmith\t+\t++\t+++\r\n"
                           " 2.)\tInn\t---\t---\t--\r\n"
                           " 3.)\tWell\t+++\tAverage\tAverage\r\n");
}

TEST(GenerateReport, LongestReportIsTheLargestSizeDrawnInFullOnTheLongestName) {
    // Six one-digit counts, all of the line the rest: every entry of a capitol drawn at its
    // largest target (the middle draw of 41 gives +20) bears this name, graded "Average" thrice.
    const std::string counts = "\t0\t0\t0\t0\t0\t9";
    // The name fills what the counts leave free, so the line has exactly max_line_length bytes.
    const std::string line = std::string(max_line_length - counts.size(), 'x') + counts;
    std::vector<std::uint32_t> draws{fraction(0.5)};
    const auto average = grades_of({10, 10, 10});
    for (int i = 0; i < 270; ++i) {
        // The count 9 guarantees the first nine entries, which draw grades only; the other 261
        // draw a record first. The first run therefore needs 1 + 261 + 270 * 9 = 2692 values.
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
    // The value left over is the target meant for the second run, so the first run made neither
    // more nor fewer draws than 270 entries need.
    EXPECT_EQ(random.left(), 1u);
    const auto longest = longest_report();
    EXPECT_EQ(report.text.size(), longest.bytes);
    // The header and 270 entries give 271 line ends.
    EXPECT_EQ(static_cast<std::size_t>(std::count(report.text.begin(), report.text.end(), '\n')),
              longest.lines);
    // A name one byte longer makes the line too long to read.
    EntryList more;
    EXPECT_THROW(generate_report("Capitol (~250 locations)",
                                 scratch.write("longer.txt", "y" + line), true, more),
                 GenerationError);
}

} // namespace
} // namespace burg
