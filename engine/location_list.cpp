#include "engine/location_list.hpp"

#include "engine/generation_error.hpp"
#include "engine/generation_file.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace burg {

namespace {

std::string_view name_of(std::string_view entry) {
    return entry.substr(0, entry.find('\t'));
}

std::string folded_name_of(std::string_view entry) {
    std::string folded(name_of(entry));
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return folded;
}

LocationEntry make_entry(std::string_view name) {
    LocationEntry entry;
    entry.reserve(name.size() + 3 * (1 + grades[3].size()));
    entry = name;
    for (int column = 0; column < 3; ++column) {
        entry += '\t';
        entry += f_get_value();
    }
    return entry;
}

} // namespace

// Folding keeps a name's length, so once the folded names are equal, comparing the whole texts
// compares the exact names and then the grades.
bool entry_less(const LocationEntry& a, const LocationEntry& b) {
    return std::forward_as_tuple(folded_name_of(a), a) <
           std::forward_as_tuple(folded_name_of(b), b);
}

bool EntryList::item::operator<(const item& other) const {
    return std::tie(folded_name, text) < std::tie(other.folded_name, other.text);
}

void EntryList::clear() {
    items_.clear();
    sorted_ = 0;
}

void EntryList::insert(LocationEntry entry) {
    auto folded = folded_name_of(entry);
    items_.push_back({std::move(folded), std::move(entry)});
    sorted_ = 0;
}

const LocationEntry& EntryList::at(std::size_t position) const {
    if (position >= sorted_ && position < items_.size()) {
        sort_through(position);
    }
    return items_.at(position).text;
}

void EntryList::sort_through(std::size_t position) const {
    // Reaching further than asked, and twice as far each time, keeps sequential reads of the
    // whole list at O(n log n).
    constexpr std::size_t least = 512;
    const auto end = std::min(items_.size(), std::max(2 * position + 1, least));
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    const auto last = items_.begin() + static_cast<std::ptrdiff_t>(end);
    if (last != items_.end()) {
        std::nth_element(first, last, items_.end());
    }
    std::sort(first, last);
    sorted_ = end;
}

void f_build_entries(const GenerationRequest& request, EntryList& entries) {
    const auto& type = request.type;
    const auto guaranteed =
        f_read_pass(request.path, type, [](std::int16_t count) { return count > 0; });

    std::int16_t guaranteed_count = 0;
    for (const auto& record : guaranteed) {
        const auto selected = f_get_type_count(record, type);
        for (std::int16_t repetition = 1; repetition <= selected;
             repetition = checked_i16(repetition + 1L)) {
            guaranteed_count = checked_i16(guaranteed_count + 1L);
            entries.insert(make_entry(record.szName));
        }
    }

    const auto eligible =
        f_read_pass(request.path, type, [](std::int16_t count) { return count != -1; });
    const auto draws = checked_i16(long{request.target} - guaranteed_count);
    for (std::int16_t draw = 1; draw <= draws; draw = checked_i16(draw + 1L)) {
        const auto number = draw_below(static_cast<std::int32_t>(eligible.size())) + 1;
        if (eligible.empty()) {
            throw GenerationError(error_kind::index_out_of_range);
        }
        entries.insert(make_entry(eligible[static_cast<std::size_t>(number - 1)].szName));
    }
}

} // namespace burg
