/*
 * Follows a generation file from bytes to records, one layer at a time. Pos finds a separator,
 * f_get_token uses up a line field by field, f_get_count turns a field into a 16-bit count, and
 * f_parse_line makes a record of a name and six counts. On top of these, f_read_pass splits a file
 * into lines and keeps the records whose count for one settlement type passes a predicate.
 * Failures are compared as an error kind with a line number: the functions that see a single line
 * or field report 0, while f_read_pass names the line, counted from 1.
 */
#include "generation_file.hpp"

#include "format_limits.hpp"
#include "generation_error.hpp"
#include "outcomes.hpp"
#include "printers.hpp"
#include "record_builders.hpp"
#include "scratch_files.hpp"

#include <gtest/gtest.h>

namespace burg {
namespace {

using test_support::data_file;
using test_support::Failure;
using test_support::failure_of;
using test_support::Outcome;
using test_support::outcome_of;
using test_support::record_line;
using test_support::TempDir;

const SettlementType& wayside = settlement_types[0];
const SettlementType& village = settlement_types[2];
const SettlementType& capitol = settlement_types[5];

bool positive(std::int16_t count) {
    return count > 0;
}
// Both 0 and negative counts other than -1 pass, so a record with -2 stays eligible.
bool not_excluded(std::int16_t count) {
    return count != -1;
}

std::vector<std::string> names_of(const std::vector<LocationRecord>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) {
        names.push_back(record.szName);
    }
    return names;
}

TEST(Pos, FindsTheFirstOccurrenceOneBased) {
    struct Case {
        std::string_view source;
        std::string_view separator;
        int expected;
    };
    // The result 0 is free to mean "absent" because positions start at 1. A longer separator is
    // placed by its first byte, so "ca" in "abcabc" gives 3, and letter case matters.
    const Case cases[] = {
        {"abc", "b", 2},     {"abc", "x", 0},     {"", "\t", 0},    {"\t", "\t", 1},
        {"a\tb\t", "\t", 2}, {"abcabc", "ca", 3}, {"ab", "abc", 0}, {"aB", "b", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pos(c.source, c.separator), c.expected) << c.source << " / " << c.separator;
    }
}

TEST(Pos, FailsWithAnOverflowPastSixteenBits) {
    // 32767 is the highest signed 16-bit position. A source of that length without a tab still
    // gives 0, but the appended tab would stand at 32768.
    const std::string longest(32767, 'x');
    EXPECT_EQ(Pos(longest, "\t"), 0);
    EXPECT_EQ(failure_of([&] { Pos(longest + "\t", "\t"); }), std::pair(ErrorKind::overflow, 0L));
}

TEST(GetToken, WalksALineFieldByField) {
    std::string_view line = "Inn\t1\t\t-1";
    // Each call cuts the field and its separator off the front of line. The last two calls find
    // the line used up and give empty fields, not an error, so an empty result alone does not tell
    // an empty field from the end of the line.
    const std::vector<std::string_view> expected{"Inn", "1", "", "-1", "", ""};
    for (const auto field : expected) {
        EXPECT_EQ(f_get_token(line, "\t"), field);
    }
    EXPECT_TRUE(line.empty());

    std::string_view trailing = "a\t";
    EXPECT_EQ(f_get_token(trailing, "\t"), "a");
    EXPECT_EQ(trailing, "");
}

TEST(GetCount, AcceptsDecimalNumbersAndRoundsThemDown) {
    struct Case {
        std::string_view field;
        int expected;
    };
    // Rounding goes toward minus infinity, so -0.5 gives -1, while a fraction of zeros changes
    // nothing. The long fractions call for an exact reading of the digits: as a double,
    // 32767.99999999999999999999 would become 32768 and fall out of range.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"  12  ", 12},
        {"2.7", 2},
        {"-0.5", -1},
        {"-2.5", -3},
        {"-3.000", -3},
        {"-0", 0},
        {"-0.0", 0},
        {"-1", -1},
        {"-2", -2},
        {"32767", 32767},
        {"32767.99999999999999999999", 32767},
        {"-32768", -32768},
        {"-32767.5", -32768},
        {"1.00000000000000000000000001", 1},
        {" -32768.000 ", -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f_get_count(c.field), c.expected) << '"' << c.field << '"';
    }
}

TEST(GetCount, RefusesEverythingElse) {
    struct Case {
        std::string_view field;
        ErrorKind kind;
    };
    using enum ErrorKind;
    // A malformed field is a type_mismatch; a well-formed one is an overflow when its rounded
    // value leaves -32768 to 32767, as -32768.00000000000000000001 does by rounding down to
    // -32769. The field with a NUL byte gets an explicit length, since a view made from the plain
    // literal would stop before the NUL.
    const Case cases[] = {
        {"", type_mismatch},
        {"   ", type_mismatch},
        {"+3", type_mismatch},
        {"1e3", type_mismatch},
        {"0x10", type_mismatch},
        {"inf", type_mismatch},
        {"nan", type_mismatch},
        {"1,5", type_mismatch},
        {"3.", type_mismatch},
        {".5", type_mismatch},
        {"--1", type_mismatch},
        {"- 1", type_mismatch},
        {"1 2", type_mismatch},
        {"1-", type_mismatch},
        {"-", type_mismatch},
        {"\t1", type_mismatch},
        {"1\r", type_mismatch},
        {"\xD9\xA1\xD9\xA2", type_mismatch}, // Arabic-Indic digits
        {std::string_view("5\0", 2), type_mismatch},
        {"32768", overflow},
        {"-32769", overflow},
        {"-32768.00000000000000000001", overflow},
        {"99999999999999999999", overflow},
        {"-99999999999999999999.5", overflow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of([&] { f_get_count(c.field); }), std::pair(c.kind, 0L))
            << '"' << c.field << '"';
    }
}

TEST(ParseLine, WorkedExample) {
    // Rounding down turns 2.7 into 2 and -0.5 into -1, so the last count ends up as the value that
    // excludes. The eighth field is ignored.
    const auto record = f_parse_line("Temple of the Sun\t0\t0\t1\t1\t2.7\t-0.5\tbuilt by monks");
    EXPECT_EQ(record, (LocationRecord{"Temple of the Sun", 0, 0, 1, 1, 2, -1}));
    const std::int16_t expected[] = {0, 0, 1, 1, 2, -1};
    for (const auto& type : settlement_types) {
        EXPECT_EQ(f_get_type_count(record, type), expected[type.iColumn - 1]) << type.szLabel;
    }
}

TEST(ParseLine, NamesAndFieldCounts) {
    struct Case {
        std::string_view line;
        Outcome<LocationRecord> expected;
    };
    const Failure mismatch{ErrorKind::type_mismatch, 0};
    // A name is kept as it stands, even when empty or with spaces around it. A seventh field that
    // is missing and one that is empty fail alike.
    const Case cases[] = {
        {"\t1\t2\t3\t4\t5\t6", LocationRecord{"", 1, 2, 3, 4, 5, 6}},
        {"  Inn  \t1\t2\t3\t4\t5\t6", LocationRecord{"  Inn  ", 1, 2, 3, 4, 5, 6}},
        {"Inn\t1\t2\t3\t4\t5\t6\t", LocationRecord{"Inn", 1, 2, 3, 4, 5, 6}},
        {"Inn\t1\t2\t3\t4\t5\t6\tx\ty\t\tz", LocationRecord{"Inn", 1, 2, 3, 4, 5, 6}},
        {"Caf\xC3\xA9 \xFF\x01\t0\t0\t0\t0\t0\t0", LocationRecord{"Caf\xC3\xA9 \xFF\x01"}},
        {"Inn\t1\t2\t3\t4\t5", mismatch}, // six fields
        {"Inn", mismatch},
        {"", mismatch},
        {"Inn\t1\t2\t3\t4\t5\t", mismatch},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome_of([&] { return f_parse_line(c.line); }), c.expected) << c.line;
    }
}

TEST(ReadPass, WorkedExampleFile) {
    const auto path = data_file("worked_example.txt");
    EXPECT_EQ(f_read_pass(path, village, positive),
              (std::vector<LocationRecord>{{"Temple of the Sun", 0, 0, 1, 1, 2, -1},
                                           {"Market", 1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(names_of(f_read_pass(path, wayside, not_excluded)),
              (std::vector<std::string>{"Temple of the Sun", "Market"}));
    // The first temple has -1 for a capitol and drops out, so the temple after Market is another
    // record with the same name.
    EXPECT_EQ(names_of(f_read_pass(path, capitol, not_excluded)),
              (std::vector<std::string>{"Market", "Temple of the Sun"}));
    EXPECT_EQ(names_of(f_read_pass(path, capitol, positive)),
              (std::vector<std::string>{"Market", "Temple of the Sun"}))
        << "a name is kept as often as it passes";
}

TEST(ReadPass, LineEnds) {
    const std::string a = record_line("a"), b = record_line("b"), c = record_line("c");
    const std::string bom = "\xEF\xBB\xBF";
    using Names = std::vector<std::string>;
    struct Case {
        std::string content;
        Outcome<Names> expected;
    };
    const auto mismatch_at = [](long line) { return Failure(ErrorKind::type_mismatch, line); };
    const Case cases[] = {
        {"", Names{}},
        {a + "\r\n" + b + "\r\n", Names{"a", "b"}},
        {a + "\r\n" + b, Names{"a", "b"}},
        {a + "\r" + b + "\r", Names{"a", "b"}},
        {a + "\n" + b + "\n", Names{"a", "b"}},
        {a + "\r\n" + b + "\n" + c + "\r", Names{"a", "b", "c"}},
        {a + "\r\n\r\n", mismatch_at(2)},
        {a + "\n\r" + b, mismatch_at(2)},
        {"\r\n", mismatch_at(1)},
        {"\n" + a, mismatch_at(1)},
        {bom + a + "\r\n" + b, Names{"a", "b"}},
        {bom, Names{}},
        {bom + "\r\n", mismatch_at(1)},
        {a + "\r\n" + bom + b, Names{"a", bom + "b"}},
        {"\xEF\xBB" + b, Names{"\xEF\xBB"
                               "b"}},
        {bom + bom + a, Names{bom + "a"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto path = dir.write("lines.txt", c.content);
        EXPECT_EQ(outcome_of([&] { return names_of(f_read_pass(path, wayside, not_excluded)); }),
                  c.expected)
            << c.content;
    }
}

// Lines of a few thousand bytes each, placed so that a line end falls exactly where one read of
// the file ends and the next begins, or a line runs across that place.
TEST(ReadPass, LineEndsAcrossReads) {
    constexpr long boundary = 64 * 1024;
    struct Case {
        std::string_view end;
        long end_at; // where the third line's end begins
    };
    // At boundary - 1 the CR is the last byte of one read and the LF the first of the next, and
    // the two must still count as one end. A lone CR in the same place must not swallow the first
    // byte of the next line.
    const Case cases[] = {
        {"\r\n", boundary - 1},   {"\r", boundary - 1}, {"\n", boundary},
        {"\r\n", boundary + 100}, {"\r\n", boundary},   {"\r\n", boundary - 2},
    };
    TempDir dir;
    for (const auto& c : cases) {
        std::string content;
        std::vector<std::string> expected;
        for (const char letter : {'a', 'b', 'c', 'd'}) {
            // Only the third line is fitted to its place. For CR LF at boundary - 1, the first two
            // lines fill 2 * (21845 + 2) = 43694 bytes, so the third gets 65535 - 43694 = 21841.
            const long wanted =
                letter == 'c' ? c.end_at - static_cast<long>(content.size()) : boundary / 3;
            const auto name =
                std::string(static_cast<std::size_t>(wanted) - record_line("").size(), letter);
            content += record_line(name);
            content += c.end;
            expected.push_back(name);
        }
        // The search starts 400 bytes before the boundary, well past the ends of the first two
        // lines, so what it finds first is the third line's end.
        ASSERT_EQ(content.find(c.end, boundary - 400), static_cast<std::size_t>(c.end_at));
        const auto path = dir.write("long.txt", content);
        EXPECT_EQ(names_of(f_read_pass(path, wayside, not_excluded)), expected) << c.end_at;
    }
}

TEST(ReadPass, FailuresAndTheirLines) {
    const std::string longest_name(max_line_length - record_line("").size(), 'x');
    const std::string good = record_line("Inn", 1) + "\r\n";
    using enum ErrorKind;
    struct Case {
        std::string_view what;
        std::string content;
        std::pair<ErrorKind, long> expected;
    };
    // A wayside reads only the first count, yet all six are parsed, so a bad last one fails the
    // pass. The 200,000 bytes without a tab are reported for their length, not for their missing
    // fields.
    const Case cases[] = {
        {"a bad count in a column the type does not read",
         good + "Inn\t1\t1\t1\t1\t1\tmany",
         {type_mismatch, 2}},
        {"a count beyond 16 bits", good + good + record_line("Inn", 32768), {overflow, 3}},
        {"a line of 32768 bytes", good + record_line(longest_name + "x"), {overflow, 2}},
        {"a line far longer than one read", good + std::string(200'000, 'y'), {overflow, 2}},
        {"a short line", good + "Inn\t1\t1\r\n" + good, {type_mismatch, 2}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto path = dir.write("bad.txt", c.content);
        EXPECT_EQ(failure_of([&] { f_read_pass(path, wayside, positive); }), c.expected) << c.what;
    }
    const auto path = dir.write("longest.txt", good + record_line(longest_name));
    EXPECT_EQ(f_read_pass(path, wayside, not_excluded).back().szName, longest_name);
}

TEST(ReadPass, KeepsFewerThan32767Records) {
    std::string content;
    // These 32766 records pass both predicates. The line after them has the count 0, which fails
    // positive but passes not_excluded, so the limit is shown to apply to records kept and not to
    // lines read.
    for (int line = 1; line < 32767; ++line) {
        content += record_line("Inn", 1) + "\n";
    }
    TempDir dir;
    const auto path = dir.write("many.txt", content + record_line("Inn", 0));
    EXPECT_EQ(f_read_pass(path, wayside, positive).size(), 32766u);
    EXPECT_EQ(failure_of([&] { f_read_pass(path, wayside, not_excluded); }),
              std::pair(ErrorKind::overflow, 32767L));
}

} // namespace
} // namespace burg
