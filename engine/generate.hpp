#pragma once

#include "location_list.hpp"
#include "report.hpp"
#include "settlement.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace burg {

struct GenerationRequest {
    SettlementType type;
    std::string path;
    std::int16_t target = 0;
};

// Fills the cleared list: the guaranteed entries of the first pass, then random draws among
// the eligible records of the second until the target is reached. On a failure the list
// keeps what was inserted before it.
void f_build_entries(const GenerationRequest& request, EntryList& entries);

// A whole generation as the window runs it: recognises the type from its list label, draws the
// target, fills the cleared list from the file and renders the report. A run that runs out of
// memory gives the list back (release_failed_run) and fails with out_of_memory.
Report generate_report(std::string_view type_label, const std::string& path, bool numbered,
                       EntryList& entries);

// Empties the list of a run that ran out of memory, in the engine or while its report is shown.
// Nearly all the run's memory is the list's, and nothing reads a failed run's entries: given
// back, it leaves the caller room to report the failure.
void release_failed_run(EntryList& entries);

} // namespace burg
