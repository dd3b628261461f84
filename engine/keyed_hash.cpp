/*
 * Hashes bytes under a 128-bit key that the constructor fills. Each call mixes the key into a
 * fresh four-word state, absorbs the input eight bytes at a time and folds the state into one
 * result. Calls leave the object unchanged, so equal bytes hash alike for as long as it lives.
 */
#include "keyed_hash.hpp"

#include <bit>
#include <chrono>
#include <cstring>
#include <sys/random.h>

namespace burg {

namespace {

struct SipState {
    std::uint64_t v0;
    std::uint64_t v1;
    std::uint64_t v2;
    std::uint64_t v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
    void absorb(std::uint64_t block) {
        v3 ^= block;
        round();
        v0 ^= block;
    }
};

} // namespace

KeyedHash::KeyedHash() {
    std::uint64_t key[2]{};
    // A short or failed read leaves zeros where no bytes came, so the fallback uses XOR and keeps
    // whatever did arrive.
    if (::getrandom(key, sizeof key, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof key)) {
        // Entropy is only short early in boot; the clock still keeps the key from any file.
        const auto ticks =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        key[0] ^= ticks * 0x9e3779b97f4a7c15;
        key[1] ^= std::rotl(ticks, 29) ^ reinterpret_cast<std::uintptr_t>(this);
    }
    key0_ = key[0];
    key1_ = key[1];
}

std::uint64_t KeyedHash::operator()(std::string_view bytes) const {
    SipState state{key0_ ^ 0x736f6d6570736575, key1_ ^ 0x646f72616e646f6d,
                   key0_ ^ 0x6c7967656e657261, key1_ ^ 0x7465646279746573};
    const char* p = bytes.data();
    const auto blocks = bytes.size() / 8;
    for (std::size_t i = 0; i < blocks; ++i, p += 8) {
        std::uint64_t block = 0;
        std::memcpy(&block, p, 8);
        state.absorb(block);
    }
    // The length modulo 256 takes the top byte, above at most seven leftover bytes, so that
    // trailing zero bytes still count: "abc" gives 0x0300000000636261.
    std::uint64_t last = static_cast<std::uint64_t>(bytes.size()) << 56;
    for (std::size_t i = 0; i < bytes.size() % 8; ++i) {
        last |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    }
    state.absorb(last);
    state.v2 ^= 0xff;
    state.round();
    state.round();
    state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

} // namespace burg
