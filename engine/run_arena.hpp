#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Memory that a run maps from the system apart from the heap. The heap keeps the address space
// of what it has freed for the allocations to come, so a large run would leave the process as
// large as it made it; a mapping goes back whole when it is released. Running out of memory
// fails with std::bad_alloc, as an allocation on the heap does.

namespace burg {

// Zero-filled memory that can grow and then moves with its bytes: a block of the heap while it
// is small, where a mapping would cost more than its bytes, and a mapping of its own beyond.
class Mapping {
public:
    Mapping() = default;
    ~Mapping() { release(); }
    Mapping(Mapping&& other) noexcept;
    Mapping& operator=(Mapping&& other) noexcept;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    // At least bytes long afterwards, keeping what it holds; pointers into it may then be stale.
    void grow_to(std::size_t bytes);
    // Gives the pages and their address space back.
    void release() noexcept;
    // Maps every page in at once, for memory that is about to be written whole: one call in
    // place of a fault on each page. Only a hint; a system without it faults them in as usual.
    void prefault() noexcept;
    char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // The most bytes kept on the heap: what the heap keeps of these is small.
    static constexpr std::size_t heap_limit = std::size_t{64} << 10;

private:
    bool mapped() const { return size_ > heap_limit; }

    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// An array of trivially copyable items in a mapping of its own. Items that were never written
// are zero bytes.
template <typename Item>
class MappedArray {
    static_assert(std::is_trivially_copyable_v<Item>);

public:
    MappedArray() = default;
    MappedArray(MappedArray&& other) noexcept
        : mapping_(std::move(other.mapping_))
        , size_(std::exchange(other.size_, 0)) {}
    MappedArray& operator=(MappedArray&& other) noexcept {
        mapping_ = std::move(other.mapping_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    void push_back(const Item& item) {
        if (size_ == capacity()) {
            reserve(size_ + 1);
        }
        begin()[size_++] = item;
    }
    // Room for count items in all without moving.
    void reserve(std::size_t count) {
        if (count > capacity()) {
            // A half more at a time: the address space held stays close to what is used.
            mapping_.grow_to(std::max(count, capacity() + capacity() / 2) * sizeof(Item));
        }
    }
    // count zero items, after what the array held is given back.
    void assign_zeros(std::size_t count) {
        clear();
        reserve(count);
        size_ = count;
    }
    void clear() noexcept {
        mapping_.release();
        size_ = 0;
    }
    Item* begin() const { return reinterpret_cast<Item*>(mapping_.data()); }
    Item* end() const { return begin() + size_; }
    Item& operator[](std::size_t i) const { return begin()[i]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::size_t capacity() const { return mapping_.size() / sizeof(Item); }

    Mapping mapping_;
    std::size_t size_ = 0;
};

// Bytes kept in mapped chunks, each where it was put until the arena is released.
class ByteArena {
public:
    // A copy of bytes, which stays where it is until release.
    std::string_view keep(std::string_view bytes);
    void release() noexcept;

private:
    std::vector<Mapping> chunks_;
    std::size_t used_ = 0; // bytes of the last chunk taken
};

} // namespace burg
