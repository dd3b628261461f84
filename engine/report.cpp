/*
 * Turns an entry list into tab-separated text with the tab stops to show it by, and works out the
 * largest size such text can reach. Entries are printed in the list's own order, from its first.
 * Both functions build on the same header and number pieces, so a change to the line layout in
 * f_render_report() has to be carried into longest_report().
 */
#include "report.hpp"

#include "format_limits.hpp"
#include "settlement.hpp"

#include <algorithm>
#include <string_view>

namespace burg {

namespace {

// The numbered header leaves the number column empty, so "Location" stands over the names.
constexpr std::string_view numbered_header = "\tLocation\tCost\tQuality\tSelection\r\n";
constexpr std::string_view unnumbered_header = "Location\tCost\tQuality\tSelection\r\n";
constexpr std::string_view number_start = " ";
constexpr std::string_view number_end = ".)\t";
constexpr std::string_view line_end = "\r\n";

constexpr std::size_t digits(std::size_t number) {
    std::size_t count = 1;
    while (number >= 10) {
        number /= 10;
        ++count;
    }
    return count;
}

} // namespace

Report f_render_report(const EntryList& entries, std::int16_t target, bool numbered) {
    Report report;
    report.tab_stops =
        numbered ? std::vector<double>{0.38, 2, 3, 4} : std::vector<double>{1.62, 2.62, 3.62};
    report.text = numbered ? numbered_header : unnumbered_header;
    // A negative target becomes 0 before it turns unsigned, where it would be huge; the header
    // then stands alone.
    const auto printed = std::min<std::size_t>(std::max<std::int16_t>(target, 0), entries.size());
    for (std::size_t i = 1; i <= printed; ++i) {
        if (numbered) {
            report.text += number_start;
            report.text += std::to_string(i);
            report.text += number_end;
        }
        entries.append_to(report.text, i - 1);
        report.text += line_end;
    }
    return report;
}

ReportExtent longest_report() {
    std::size_t most_entries = 0;
    for (const auto& type : settlement_types) {
        // Capitol decides this: 250 + 20 = 270 entries, so 271 lines with the header.
        most_entries = std::max<std::size_t>(most_entries, type.iBaseCount + type.iSpread);
    }
    std::size_t longest_grade = 0;
    for (const auto grade : grades) {
        longest_grade = std::max(longest_grade, grade.size());
    }
    // A line holds a count for each size, each one digit at the least with a tab in front.
    const std::size_t counts = settlement_types.size();
    // Six counts at two bytes each leave the name the line's length less 12.
    const std::size_t longest_name = max_line_length - 2 * counts;
    // "Average" is the longest grade, so a tab and a grade take 8 bytes: 24 for three, then 2 for
    // CR LF.
    const std::size_t entry = longest_name + 3 * (1 + longest_grade) + line_end.size();
    std::size_t bytes = std::max(numbered_header.size(), unnumbered_header.size());
    for (std::size_t i = 1; i <= most_entries; ++i) {
        bytes += number_start.size() + digits(i) + number_end.size() + entry;
    }
    return {bytes, 1 + most_entries};
}

} // namespace burg
