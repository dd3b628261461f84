#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace burg::test_support {

struct ChildRun {
    int exit_code;
    long peak_kib;
};

// Runs f in a child process of its own, which exits with what f returns, and measures the
// child's peak resident memory.
inline ChildRun run_in_child(const std::function<int()>& f) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(f());
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

// What the process has read through read() so far, from the kernel's own count.
inline long bytes_read_so_far() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

} // namespace burg::test_support
