#pragma once

#include "location_list.hpp"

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

} // namespace burg
