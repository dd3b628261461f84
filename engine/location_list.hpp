#pragma once

#include "name_table.hpp"
#include "run_arena.hpp"
#include "settlement.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace burg {

// The text of one entry: a name and three grades, separated by tabs. The list keeps no such
// text; it makes one from a PackedEntry each time an entry is read.
using LocationEntry = std::string;

// The entries of one generation, in entry_less order whenever they are read. Equal entries
// all stay. Entries of one name share it, so the list costs its distinct names and a few bytes
// an entry.
class EntryList {
public:
    // Empties the list and gives its memory back.
    void clear() noexcept;
    // The id under which entries of this name are inserted.
    NameId add_name(std::string_view name);
    // Each of the grades is one of burg::grades.
    void insert(NameId name, const std::array<Grade, 3>& entry_grades);
    // 0-based; the text is made as it is read. Only the tests read an entry this way, to see it
    // alone; the report appends each to its text (append_to).
    LocationEntry at(std::size_t position) const;
    // Appends the text of at(position) to text, without a text of its own on the way.
    void append_to(std::string& text, std::size_t position) const;
    std::size_t size() const { return entries_.size(); }

private:
    // What the list keeps of an entry.
    struct PackedEntry {
        NameId name;
        std::uint16_t grades; // the three, by (Cost * 7 + Quality) * 7 + Selection
    };
    // Puts the entries in entry_less order: ranks the distinct names once, then counts the
    // entries into place by grades and by name rank. No comparison of two entries reads a name,
    // and the work does not depend on the order the entries came in.
    void sort_entries() const;

    NameTable names_;
    mutable MappedArray<PackedEntry> entries_;
    mutable bool sorted_ = true; // no insert since the last sort
};

} // namespace burg
