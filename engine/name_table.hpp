#pragma once

#include "keyed_hash.hpp"
#include "run_arena.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace burg {

// A name's place in its NameTable, from 0 in the order the names were first added.
using NameId = std::uint32_t;

// A hash of a name's bytes, for a table to use in place of the keyed one.
using NameHash = std::uint64_t (*)(std::string_view name);

// Each distinct name once, however many records or entries bear it, under an id of its own.
// Names are found by a hash under a key drawn for each filling of the table, so that no choice
// of names makes them share one; they and the index live in mappings given back on clear().
class NameTable {
public:
    NameTable() = default;
    // Finds names by `hash` rather than the keyed hash, so that a test can choose which names
    // share a hash (which names share a keyed one, no test can know).
    explicit NameTable(NameHash hash)
        : chosen_hash_(hash) {}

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
    // The low half of the name's hash.
    std::uint32_t hash_of(std::string_view name);
    // Doubles the index, placing each name by the hash it keeps.
    void grow_index();

    ByteArena bytes_;
    MappedArray<KeptName> names_;
    // Open addressing, probed in turn from a name's hash: a name's id + 1, or 0 for none.
    MappedArray<NameId> index_;
    std::optional<KeyedHash> hash_; // drawn by the first add after clear()
    NameHash chosen_hash_ = nullptr;
};

} // namespace burg
