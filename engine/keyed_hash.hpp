#pragma once

#include <cstdint>
#include <string_view>

namespace burg {

// SipHash-1-3 under a key of its own, drawn from the system when it is made. Which names share
// a hash depends on the key, which no file can know, so no file can choose names that collide.
class KeyedHash {
public:
    KeyedHash();
    std::uint64_t operator()(std::string_view bytes) const;

private:
    std::uint64_t key0_;
    std::uint64_t key1_;
};

} // namespace burg
