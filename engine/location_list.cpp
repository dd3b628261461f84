#include "location_list.hpp"

#include "name_ranker.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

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

// Stable: items of one key keep their order from [begin, end). `to` has room for them all.
template <typename Item, typename Key>
void counting_sort(const Item* begin, const Item* end, Item* to, std::size_t keys, Key key) {
    std::vector<std::size_t> starts(keys + 1);
    for (const auto* item = begin; item != end; ++item) {
        ++starts[key(*item) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (const auto* item = begin; item != end; ++item) {
        to[starts[key(*item)]++] = *item;
    }
}

} // namespace

void EntryList::clear() noexcept {
    names_.clear();
    entries_.clear();
    sorted_ = true;
}

NameId EntryList::add_name(std::string_view name) {
    return names_.add(name);
}

void EntryList::insert(NameId name, const std::array<Grade, 3>& entry_grades) {
    std::size_t combination = 0;
    for (const auto grade : entry_grades) {
        combination = combination * grade_count + grade_index(grade);
    }
    entries_.push_back({name, static_cast<std::uint16_t>(combination)});
    sorted_ = false;
}

LocationEntry EntryList::at(std::size_t position) const {
    LocationEntry text;
    append_to(text, position);
    return text;
}

void EntryList::append_to(std::string& text, std::size_t position) const {
    if (!sorted_) {
        sort_entries();
    }
    if (position >= entries_.size()) {
        throw std::out_of_range("EntryList::append_to");
    }
    const auto& entry = entries_[position];
    const auto& tail = grade_tails[entry.grades];
    text.append(names_[entry.name]).append(tail.text.data(), tail.size);
}

void EntryList::sort_entries() const {
    std::vector<std::string_view> names;
    names.reserve(names_.size());
    for (NameId id = 0; id < names_.size(); ++id) {
        names.push_back(names_[id]);
    }
    const auto ranks = rank_names(names);
    // By grades, then stably by name: two passes of counting, whatever the entries' order.
    std::vector<PackedEntry> by_grades(entries_.size());
    counting_sort(
        entries_.begin(), entries_.end(), by_grades.data(), grade_tails.size(),
        [](const PackedEntry& entry) { return std::size_t{grade_tails[entry.grades].place}; });
    counting_sort(by_grades.data(), by_grades.data() + by_grades.size(), entries_.begin(),
                  names_.size(),
                  [&ranks](const PackedEntry& entry) { return std::size_t{ranks[entry.name]}; });
    sorted_ = true;
}

} // namespace burg
