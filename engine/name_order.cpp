#include "name_order.hpp"

#include <algorithm>
#include <cstring>

namespace burg {

namespace {

std::string_view name_of(std::string_view entry) {
    return entry.substr(0, entry.find('\t'));
}

} // namespace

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

bool entry_less(std::string_view a, std::string_view b) {
    const auto name_a = name_of(a);
    const auto name_b = name_of(b);
    if (name_a != name_b) {
        return name_less(name_a, name_b);
    }
    return a.substr(name_a.size()) < b.substr(name_b.size());
}

} // namespace burg
