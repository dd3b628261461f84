#pragma once

#include "keyed_hash.hpp"
#include "run_arena.hpp"
#include "settlement.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace burg {

// The text of one entry: a name and three grades, separated by tabs. The list keeps no such
// text; it makes one from a PackedEntry each time an entry is read.
using LocationEntry = std::string;

// A name's place in its NameTable, from 0 in the order the names were first added.
using NameId = std::uint32_t;

// Each distinct name once, however many records or entries bear it, under an id of its own.
// Names are found by a hash under a key drawn for each filling of the table, so that no choice
// of names makes them share one; they and the index live in mappings given back on clear().
class NameTable {
public:
    // The name's id; a name added again keeps the id it first got.
    NameId add(std::string_view name);
    // Stays where it is until clear().
    std::string_view operator[](NameId name) const {
        const auto& kept = names_[name];
        return {kept.text, kept.size};
    }
    std::size_t size() const { return names_.size(); }
    // Gives the memory back.
    void clear() noexcept;

private:
    struct KeptName {
        const char* text;
        std::uint32_t size;
        std::uint32_t hash; // the low half of the name's hash
    };
    // Doubles the index, placing each name by the hash it keeps.
    void grow_index();

    ByteArena bytes_;
    MappedArray<KeptName> names_;
    // Open addressing, probed in turn from a name's hash: a name's id + 1, or 0 for none.
    MappedArray<NameId> index_;
    std::optional<KeyedHash> hash_; // drawn by the first add after clear()
};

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
    // 0-based; the text is made as it is read.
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
