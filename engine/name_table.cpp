/*
 * Gives each distinct name an id: add() probes the index from the name's hash, then returns the id
 * found there or copies the bytes into the arena and appends a record. The index can be rebuilt
 * from the hashes in those records alone. After clear() ids start again from 0.
 */
#include "name_table.hpp"

#include <utility>

namespace burg {

std::uint32_t NameTable::hash_of(std::string_view name) {
    if (chosen_hash_ != nullptr) {
        return static_cast<std::uint32_t>(chosen_hash_(name));
    }
    if (!hash_) {
        hash_.emplace();
    }
    return static_cast<std::uint32_t>((*hash_)(name));
}

NameId NameTable::add(std::string_view name) {
    const auto hash = hash_of(name);
    // Growing before the probe keeps an empty slot for it to stop at: with 512 names in 1024
    // slots, 2 * 513 exceeds 1024 and the index doubles.
    if (2 * (names_.size() + 1) > index_.size()) {
        grow_index();
    }
    const auto mask = index_.size() - 1;
    auto slot = hash & mask;
    for (; index_[slot] != 0; slot = (slot + 1) & mask) {
        const auto& kept = names_[index_[slot] - 1];
        if (kept.hash == hash && std::string_view(kept.text, kept.size) == name) {
            return index_[slot] - 1;
        }
    }
    const auto added = static_cast<NameId>(names_.size());
    // Allocations come before push_back, so running out of memory leaves names_ and the index
    // agreeing.
    names_.reserve(names_.size() + 1);
    const auto text = bytes_.keep(name);
    names_.push_back({text.data(), static_cast<std::uint32_t>(text.size()), hash});
    index_[slot] = added + 1;
    return added;
}

void NameTable::grow_index() {
    // A page of ids to begin with; the table is never more than half full.
    constexpr std::size_t first_size = 1024;
    MappedArray<NameId> grown;
    grown.assign_zeros(index_.empty() ? first_size : 2 * index_.size());
    const auto mask = grown.size() - 1;
    for (NameId id = 0; id < names_.size(); ++id) {
        auto slot = names_[id].hash & mask;
        while (grown[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        grown[slot] = id + 1;
    }
    index_ = std::move(grown);
}

void NameTable::clear() noexcept {
    index_.clear();
    names_.clear();
    bytes_.release();
    hash_.reset();
}

} // namespace burg
