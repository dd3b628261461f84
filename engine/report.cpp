#include "report.hpp"

#include <algorithm>

namespace burg {

Report f_render_report(const EntryList& entries, std::int16_t target, bool numbered) {
    Report report;
    report.tab_stops =
        numbered ? std::vector<double>{0.38, 2, 3, 4} : std::vector<double>{1.62, 2.62, 3.62};
    // The numbered header leaves the number column empty, so "Location" stands over the names.
    report.text = numbered ? "\tLocation\tCost\tQuality\tSelection\r\n"
                           : "Location\tCost\tQuality\tSelection\r\n";
    const auto printed = std::min<std::size_t>(std::max<std::int16_t>(target, 0), entries.size());
    for (std::size_t i = 1; i <= printed; ++i) {
        if (numbered) {
            report.text += ' ';
            report.text += std::to_string(i);
            report.text += ".)\t";
        }
        entries.append_to(report.text, i - 1);
        report.text += "\r\n";
    }
    return report;
}

} // namespace burg
