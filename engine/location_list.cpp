#include "location_list.hpp"

#include "generation_error.hpp"
#include "generation_file.hpp"
#include "int16.hpp"
#include "random_source.hpp"

#include <algorithm>
#include <cstring>

namespace burg {

namespace {

constexpr std::size_t grade_count = grades.size();

// Each grade's place among the grades compared as bytes, as they are inside an entry's text:
// "+" < "++" < "+++" < "-" < "--" < "---" < "Average". A tab ranks below every byte of a
// grade, so comparing the grades one by one compares the texts that hold them.
constexpr auto grade_places = [] {
    std::array<std::uint8_t, grade_count> places{};
    for (std::size_t i = 0; i < grade_count; ++i) {
        for (const auto other : grades) {
            places[i] = static_cast<std::uint8_t>(places[i] + (other < grades[i] ? 1 : 0));
        }
    }
    return places;
}();

std::size_t grade_index(Grade grade) {
    return static_cast<std::size_t>(std::find(grades.begin(), grades.end(), grade) -
                                    grades.begin());
}

// What follows the name for each combination of three grades, by
// (Cost * 7 + Quality) * 7 + Selection: its text, and its place among them as bytes.
struct GradeTail {
    std::array<char, 3 * (1 + grades[3].size())> text{};
    std::uint8_t size = 0;
    std::uint16_t place = 0;
};

constexpr auto grade_tails = [] {
    std::array<GradeTail, grade_count * grade_count * grade_count> tails{};
    for (std::size_t combination = 0; combination < tails.size(); ++combination) {
        auto& tail = tails[combination];
        for (const auto grade :
             {combination / (grade_count * grade_count), combination / grade_count % grade_count,
              combination % grade_count}) {
            tail.text[tail.size++] = '\t';
            for (const char c : grades[grade]) {
                tail.text[tail.size++] = c;
            }
            tail.place = static_cast<std::uint16_t>(tail.place * grade_count + grade_places[grade]);
        }
    }
    return tails;
}();

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Folding keeps a name's length, so names that are equal folded are then told apart by their
// exact bytes.
bool name_less(std::string_view a, std::string_view b) {
    const auto common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Bytes equal as they stand are equal folded too: a shared prefix goes a word at a time.
    constexpr std::size_t word = 8;
    while (i + word <= common && std::memcmp(a.data() + i, b.data() + i, word) == 0) {
        i += word;
    }
    for (; i < common; ++i) {
        const auto x = static_cast<unsigned char>(folded(a[i]));
        const auto y = static_cast<unsigned char>(folded(b[i]));
        if (x != y) {
            return x < y;
        }
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string_view name_of(std::string_view entry) {
    return entry.substr(0, entry.find('\t'));
}

// Cost, Quality and Selection, drawn in that order: a braced list is evaluated left to right.
std::array<Grade, 3> roll_grades() {
    return {f_get_value(), f_get_value(), f_get_value()};
}

} // namespace

bool entry_less(const LocationEntry& a, const LocationEntry& b) {
    const auto name_a = name_of(a);
    const auto name_b = name_of(b);
    if (name_a != name_b) {
        return name_less(name_a, name_b);
    }
    return std::string_view(a).substr(name_a.size()) < std::string_view(b).substr(name_b.size());
}

NameTable::Id NameTable::add(std::string_view name) {
    if (const auto found = ids_.find(name); found != ids_.end()) {
        return found->second;
    }
    const auto added = static_cast<Id>(names_.size());
    names_.emplace_back(name);
    try {
        ids_.emplace(names_.back(), added);
    } catch (...) {
        names_.pop_back();
        throw;
    }
    return added;
}

void NameTable::clear() {
    // Assigning a new table frees the buckets and blocks too; clearing in place keeps them.
    *this = NameTable();
}

void EntryList::clear() {
    *this = EntryList();
}

EntryList::NameId EntryList::add_name(std::string_view name) {
    return names_.add(name);
}

void EntryList::insert(NameId name, const std::array<Grade, 3>& entry_grades) {
    std::size_t combination = 0;
    for (const auto grade : entry_grades) {
        combination = combination * grade_count + grade_index(grade);
    }
    items_.push_back({name, static_cast<std::uint16_t>(combination)});
    sorted_ = 0;
}

LocationEntry EntryList::at(std::size_t position) const {
    LocationEntry text;
    append_to(text, position);
    return text;
}

void EntryList::append_to(std::string& text, std::size_t position) const {
    if (position >= sorted_ && position < items_.size()) {
        sort_through(position);
    }
    const auto& entry = items_.at(position);
    const auto& tail = grade_tails[entry.grades];
    text.append(names_[entry.name]).append(tail.text.data(), tail.size);
}

// Entries of one name share its id, so only entries of different names compare names.
bool EntryList::item_less(const Item& a, const Item& b) const {
    if (a.name != b.name) {
        return name_less(names_[a.name], names_[b.name]);
    }
    return grade_tails[a.grades].place < grade_tails[b.grades].place;
}

void EntryList::sort_through(std::size_t position) const {
    const auto less = [this](const Item& a, const Item& b) { return item_less(a, b); };
    // Reaching further than asked, and twice as far each time, keeps sequential reads of the
    // whole list at O(n log n).
    constexpr std::size_t least = 512;
    const auto end = std::min(items_.size(), std::max(2 * position + 1, least));
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    const auto last = items_.begin() + static_cast<std::ptrdiff_t>(end);
    if (last != items_.end()) {
        std::nth_element(first, last, items_.end(), less);
    }
    std::sort(first, last, less);
    sorted_ = end;
}

void f_build_entries(const GenerationRequest& request, EntryList& entries) {
    const auto& type = request.type;
    std::int16_t guaranteed_count = 0;
    {
        struct GuaranteedRecord {
            EntryList::NameId name;
            std::int16_t count;
        };
        // The names go straight into the list: its entries are made of these.
        std::vector<GuaranteedRecord> guaranteed;
        for_each_kept_line(
            request.path, type, [](std::int16_t count) { return count > 0; },
            [&](const LineFields& fields, std::int16_t selected) {
                guaranteed.push_back({entries.add_name(fields.name), selected});
            });
        for (const auto& record : guaranteed) {
            for (std::int16_t repetition = 1; repetition <= record.count;
                 repetition = checked_i16(repetition + 1L)) {
                guaranteed_count = checked_i16(guaranteed_count + 1L);
                entries.insert(record.name, roll_grades());
            }
        }
    }

    const auto draws = checked_i16(long{request.target} - guaranteed_count);
    // Only draws read the eligible names; without any, the pass just checks the whole file.
    NameTable eligible_names;
    std::vector<NameTable::Id> eligible;
    for_each_kept_line(
        request.path, type, [](std::int16_t count) { return count != -1; },
        [&](const LineFields& fields, std::int16_t) {
            if (draws > 0) {
                eligible.push_back(eligible_names.add(fields.name));
            }
        });
    for (std::int16_t draw = 1; draw <= draws; draw = checked_i16(draw + 1L)) {
        // The value is drawn before anything checks that there is a record to draw: a run that
        // fails here has still taken it, and the draws of every run come in this order.
        const auto number = draw_below(static_cast<std::int32_t>(eligible.size())) + 1;
        if (eligible.empty()) {
            throw GenerationError(ErrorKind::index_out_of_range);
        }
        const auto record = eligible[static_cast<std::size_t>(number - 1)];
        entries.insert(entries.add_name(eligible_names[record]), roll_grades());
    }
}

} // namespace burg
