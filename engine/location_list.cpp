#include "engine/location_list.hpp"

#include "engine/generation_error.hpp"
#include "engine/generation_file.hpp"

#include <algorithm>
#include <string_view>

namespace burg {

namespace {

unsigned char fold(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

int compare_bytes(std::string_view a, std::string_view b) {
    const auto common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compare_folded(std::string_view a, std::string_view b) {
    const auto common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = fold(static_cast<unsigned char>(a[i]));
        const auto y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string_view name_of(std::string_view entry) {
    return entry.substr(0, entry.find('\t'));
}

LocationEntry make_entry(std::string_view name) {
    LocationEntry entry(name);
    for (int column = 0; column < 3; ++column) {
        entry += '\t';
        entry += f_get_value();
    }
    return entry;
}

} // namespace

bool entry_less(const LocationEntry& a, const LocationEntry& b) {
    const auto name_a = name_of(a);
    const auto name_b = name_of(b);
    if (const int order = compare_folded(name_a, name_b); order != 0) {
        return order < 0;
    }
    if (const int order = compare_bytes(name_a, name_b); order != 0) {
        return order < 0;
    }
    return compare_bytes(std::string_view(a).substr(name_a.size()),
                         std::string_view(b).substr(name_b.size())) < 0;
}

void EntryList::clear() {
    entries_.clear();
    sorted_ = true;
}

void EntryList::insert(LocationEntry entry) {
    entries_.push_back(std::move(entry));
    sorted_ = false;
}

const LocationEntry& EntryList::at(std::size_t position) const {
    if (!sorted_) {
        std::sort(entries_.begin(), entries_.end(), entry_less);
        sorted_ = true;
    }
    return entries_.at(position);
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
