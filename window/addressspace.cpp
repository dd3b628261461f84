/*
 * Limits malloc to one arena and lowers the default stack size for threads created later.
 */
#include "addressspace.hpp"

#include <cstddef>

#include <malloc.h>
#include <pthread.h>

namespace {

constexpr std::size_t threadStackBytes = 1024 * 1024;

} // namespace

void keepAddressSpaceSmall() {
    ::mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) {
        return;
    }
    // A size the library refuses leaves the default stack as it was.
    if (::pthread_attr_setstacksize(&attributes, threadStackBytes) == 0) {
        ::pthread_setattr_default_np(&attributes);
    }
    ::pthread_attr_destroy(&attributes);
}
