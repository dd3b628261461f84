#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace burg::test_support {

// AddressSanitizer reserves far more address space than a test could limit a process to, so
// the tests of running out of memory do not run under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool under_address_sanitizer = true;
#else
inline constexpr bool under_address_sanitizer = false;
#endif
#else
inline constexpr bool under_address_sanitizer = false;
#endif

// Limits the process's address space to what it has mapped now and headroom bytes more; false
// when that cannot be done.
inline bool limit_address_space(std::size_t headroom) {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    if (!(statm >> pages)) {
        return false;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) {
        return false;
    }
    const auto wanted = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                        static_cast<rlim_t>(headroom);
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Lifts the limit that limit_address_space set, as far as the hard limit allows.
inline bool lift_address_space_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) {
        return false;
    }
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace burg::test_support
