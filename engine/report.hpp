#pragma once

#include "location_list.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace burg {

struct Report {
    std::string text;              // every line ends with CR LF
    std::vector<double> tab_stops; // inches from the left edge of the text, increasing
};

// The header and the first target entries, numbered " 1.)" and so on when asked. Prints no
// more entries than the list holds.
Report f_render_report(const EntryList& entries, std::int16_t target, bool numbered);

// A whole generation as the window runs it: recognises the type from its list label, draws the
// target, fills the cleared list from the file and renders the report. A run that runs out of
// memory empties the list and fails with out_of_memory.
Report generate_report(std::string_view type_label, const std::string& path, bool numbered,
                       EntryList& entries);

} // namespace burg
