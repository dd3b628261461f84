#include "run_arena.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace burg {

namespace {

std::size_t page_rounded(std::size_t bytes) {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// The first chunk of an arena, and the largest it takes at a time: small runs take little,
// large ones map few times.
constexpr std::size_t first_chunk = std::size_t{16} << 10;
constexpr std::size_t largest_chunk = std::size_t{4} << 20;

} // namespace

Mapping::Mapping(Mapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr))
    , size_(std::exchange(other.size_, 0)) {}

Mapping& Mapping::operator=(Mapping&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void Mapping::grow_to(std::size_t bytes) {
    if (bytes <= size_) {
        return;
    }
    if (bytes <= heap_limit) {
        // realloc leaves the old block as it was when it fails.
        void* grown = std::realloc(data_, bytes);
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        data_ = static_cast<char*>(grown);
        std::memset(data_ + size_, 0, bytes - size_);
        size_ = bytes;
        return;
    }
    const auto size = page_rounded(bytes);
    void* grown = mapped() ? ::mremap(data_, size_, size, MREMAP_MAYMOVE)
                           : ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                    MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED) {
        throw std::bad_alloc();
    }
    if (!mapped() && data_ != nullptr) {
        std::memcpy(grown, data_, size_);
        std::free(data_);
    }
    data_ = static_cast<char*>(grown);
    size_ = size;
}

void Mapping::release() noexcept {
    if (mapped()) {
        ::munmap(data_, size_);
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
}

void Mapping::prefault() noexcept {
    // In small pages, with no huge-page hint: where the system gives memory it has not handed
    // out for a while back to its host (a virtual machine's free page reporting), each fresh huge
    // page costs milliseconds to fault in, and a large run paid seconds for what saves it a few
    // hundred milliseconds of faults.
    if (mapped()) {
        ::madvise(data_, size_, MADV_POPULATE_WRITE);
    }
}

std::string_view ByteArena::keep(std::string_view bytes) {
    if (chunks_.empty() || chunks_.back().size() - used_ < bytes.size()) {
        const auto next =
            chunks_.empty() ? first_chunk : std::min(largest_chunk, 2 * chunks_.back().size());
        chunks_.reserve(chunks_.size() + 1);
        Mapping chunk;
        chunk.grow_to(std::max(next, bytes.size()));
        chunk.prefault();
        chunks_.push_back(std::move(chunk));
        used_ = 0;
    }
    char* copy = chunks_.back().data() + used_;
    if (!bytes.empty()) {
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    used_ += bytes.size();
    return {copy, bytes.size()};
}

void ByteArena::release() noexcept {
    chunks_.clear();
    chunks_.shrink_to_fit();
    used_ = 0;
}

} // namespace burg
