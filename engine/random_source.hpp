#pragma once

#include <cstdint>
#include <functional>

namespace burg {

// Seeds the process-wide generator from the clock; called once at start-up.
void f_seed_random();

// The next value r of the random source, 0 <= r < 1. Every value is m / 2^32 for a 32-bit m,
// so that n * r is exact in a double for every n the program multiplies it by.
double f_get_random();

// floor(n * f_get_random()), exact: a value from 0 to n - 1 for n >= 1. One draw.
std::int32_t draw_below(std::int32_t n);

// Where the 32-bit values m come from. Tests install a scripted one; an empty function puts
// the seeded generator back.
using RandomSource = std::function<std::uint32_t()>;
void set_random_source(RandomSource source);

// Installs a source for its own lifetime, so that the seeded generator comes back on every
// path out of a test, a failed assertion or an exception included.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource source) { set_random_source(std::move(source)); }
    ~ScopedRandomSource() { set_random_source({}); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

} // namespace burg
