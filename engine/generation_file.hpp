#pragma once

#include "settlement.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The generation file's format: how a line is cut into a name and six counts, and the pass that
// reads the whole file. A run reads through for_each_kept_line, which hands each kept line over
// as LineFields whose name still points into the line. LocationRecord, f_parse_line,
// f_get_type_count, f_get_count and f_read_pass give the same lines as records that own their
// names; the program does not call them, they exist so that checks can state what a line or a
// file reads as. Both faces cut lines by the same code, so they cannot disagree.

namespace burg {

// 1-based byte position of the first occurrence of szSeparator in szSource, 0 if none.
// Fails with an overflow for a source longer than max_line_length bytes.
std::int16_t Pos(std::string_view szSource, std::string_view szSeparator);

// The text in front of the first szSeparator; szSource is left holding what follows the
// separator, or nothing when there is none.
std::string_view f_get_token(std::string_view& szSource, std::string_view szSeparator);

using CountTest = bool (*)(std::int16_t count);

// What the program reads a line as: the name up to the first tab, taken over unchanged (it may
// be empty), then six counts by the rule of f_get_count; whatever follows a tab after the sixth
// count is ignored. A missing count is a type mismatch, like any other count that is not one.
// The name points into the line, so that a record is only built for the lines a pass keeps.
struct LineFields {
    std::string_view name;
    std::array<std::int16_t, settlement_types.size()> counts{}; // one for each size
};

// Takes each line that a pass keeps, with its count for the type, while the name is valid.
using KeptLine = std::function<void(const LineFields& fields, std::int16_t selected)>;

// The program's read pass: reads the whole file once and hands each line whose count for the
// type passes the test to take, in file order. Every line is parsed in full, kept or not.
void for_each_kept_line(const std::string& path, const SettlementType& type, CountTest keep,
                        const KeptLine& take);

// For checks: the same lines as records that own their names.

// One line of a generation file. Names are bytes, taken over unchanged.
struct LocationRecord {
    std::string szName;
    std::int16_t iWayside = 0;
    std::int16_t iHamlet = 0;
    std::int16_t iVillage = 0;
    std::int16_t iTown = 0;
    std::int16_t iCity = 0;
    std::int16_t iCapitol = 0;

    bool operator==(const LocationRecord&) const = default;
};

// Optional spaces, an optional minus sign, digits, optionally a point and digits, optional
// spaces; rounded down. Anything else is a type mismatch, a result beyond 16 bits an overflow.
std::int16_t f_get_count(std::string_view field);

// One line without its line end, read as the program reads it (LineFields).
LocationRecord f_parse_line(std::string_view line);

// The record's count for the size: the column that the type's iColumn (1 to 6) names.
std::int16_t f_get_type_count(const LocationRecord& record, const SettlementType& type);

// The pass of for_each_kept_line, returning the kept lines as records, and failing as it does.
std::vector<LocationRecord> f_read_pass(const std::string& path, const SettlementType& type,
                                        CountTest keep);

} // namespace burg
