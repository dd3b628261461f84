#pragma once

#include "engine/settlement.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace burg {

struct GenerationRequest {
    SettlementType type;
    std::string path;
    std::int16_t target = 0;
};

// A name and three grades, separated by tabs.
using LocationEntry = std::string;

// Name with ASCII letters folded to lower case, then the name's exact bytes, then the grades
// as bytes. The name ends at its tab, so "Inn" stands before "Inn of the Rose".
bool entry_less(const LocationEntry& a, const LocationEntry& b);

// The entries of one generation, in entry_less order whenever they are read. Equal entries
// all stay.
class EntryList {
public:
    void clear();
    void insert(LocationEntry entry);
    // 0-based.
    const LocationEntry& at(std::size_t position) const;
    std::size_t size() const { return items_.size(); }

private:
    // Each entry keeps its name folded to lower case beside it, so that sorting compares bytes.
    struct item {
        std::string folded_name;
        LocationEntry text;
        bool operator<(const item& other) const;
    };
    // Inserts are appended, and a read puts in order only as much of the front as it reaches:
    // what a reader sees is the same as inserting each in place, at O(n log n) instead of
    // O(n^2), and a report that prints its first few hundred entries of thousands sorts no
    // more than those.
    void sort_through(std::size_t position) const;
    mutable std::vector<item> items_;
    mutable std::size_t sorted_ = 0; // how many of the front entries are in their final place
};

// Fills the cleared list: the guaranteed entries of the first pass, then random draws among
// the eligible records of the second until the target is reached. On a failure the list
// keeps what was inserted before it.
void f_build_entries(const GenerationRequest& request, EntryList& entries);

} // namespace burg
