#pragma once

#include "location_list.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace burg {

struct Report {
    std::string text;              // every line ends with CR LF
    std::vector<double> tab_stops; // inches from the left edge of the text, increasing
};

// The header and the first target entries, numbered " 1.)" and so on when asked. Prints no
// more entries than the list holds.
Report f_render_report(const EntryList& entries, std::int16_t target, bool numbered);

// The most that a report can hold: the numbered header and as many entries as the largest size
// can draw, each with the longest name that a line of a generation file leaves room for beside
// its six shortest counts, and the longest grades. Its bytes count the CR LF of every line.
struct ReportExtent {
    std::size_t bytes;
    std::size_t lines;
};
ReportExtent longest_report();

} // namespace burg
