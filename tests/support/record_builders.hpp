#pragma once

#include "location_list.hpp"
#include "settlement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace burg::test_support {

// Inserts an entry given as its text: a name and three grades, separated by tabs.
inline void insert_text(EntryList& list, std::string_view text) {
    const auto name = text.substr(0, text.find('\t'));
    std::array<Grade, 3> entry_grades;
    std::string_view rest = text.substr(name.size());
    for (auto& grade : entry_grades) {
        grade = rest.empty() ? Grade() : rest.substr(1, rest.find('\t', 1) - 1);
        rest.remove_prefix(std::min(rest.size(), 1 + grade.size()));
        if (std::find(grades.begin(), grades.end(), grade) == grades.end()) {
            ADD_FAILURE() << "not a name and three grades: " << text;
            return;
        }
    }
    list.insert(list.add_name(name), entry_grades);
}

// The list's entries as texts, in its order.
inline std::vector<std::string> contents(const EntryList& list) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < list.size(); ++i) {
        entries.push_back(list.at(i));
    }
    return entries;
}

// A record line of a generation file, without its line end: the name, then the six count
// fields as written, from Wayside to Capitol.
inline std::string record_line(std::string_view name, const std::array<std::string, 6>& counts) {
    std::string line(name);
    for (const auto& count : counts) {
        line += '\t';
        line += count;
    }
    return line;
}

// The same count for every size.
inline std::string record_line(std::string_view name, int count = 0) {
    const auto field = std::to_string(count);
    return record_line(name, {field, field, field, field, field, field});
}

} // namespace burg::test_support
