#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace bench_detail {

// What one run in a child reports: its time, and what the run returned (0 when nothing).
struct Run {
    double seconds = 0;
    double count = 0;
};

// Runs `run` in a child process forked for it, once for each request, so that what the run
// allocates and frees stays in that child's heap. The child ends when its requests do.
class ForkedRunner {
public:
    template <typename Function>
    explicit ForkedRunner(Function& run) {
        int requests[2];
        int answers[2];
        if (::pipe(requests) != 0 || ::pipe(answers) != 0) {
            std::abort();
        }
        m_pid = ::fork();
        if (m_pid < 0) {
            std::abort();
        }
        if (m_pid == 0) {
            ::close(requests[1]);
            ::close(answers[0]);
            // _exit: the child must not run the benchmark's own exit work, such as removing
            // the inputs the other child still reads.
            ::_exit(serve(requests[0], answers[1], run));
        }
        ::close(requests[0]);
        ::close(answers[1]);
        m_requests = requests[1];
        m_answers = answers[0];
    }
    ~ForkedRunner() {
        ::close(m_requests);
        ::close(m_answers);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    ForkedRunner(const ForkedRunner&) = delete;
    ForkedRunner& operator=(const ForkedRunner&) = delete;

    // One run; false when the child could not make it.
    bool runOnce(Run& run) {
        const char request = 1;
        return ::write(m_requests, &request, 1) == 1 &&
               ::read(m_answers, &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    }

private:
    template <typename Function>
    static int serve(int requests, int answers, Function& run) {
        using Clock = std::chrono::steady_clock;
        try {
            for (char request = 0; ::read(requests, &request, 1) == 1;) {
                Run made;
                const auto start = Clock::now();
                if constexpr (std::is_void_v<std::invoke_result_t<Function&>>) {
                    run();
                } else {
                    made.count = static_cast<double>(run());
                }
                made.seconds = std::chrono::duration<double>(Clock::now() - start).count();
                if (::write(answers, &made, sizeof made) != static_cast<ssize_t>(sizeof made)) {
                    return 1;
                }
            }
        } catch (...) {
            return 1;
        }
        return 0;
    }

    pid_t m_pid = -1;
    int m_requests = -1;
    int m_answers = -1;
};

} // namespace bench_detail

// What the program must do before a case forks its children; nothing unless it says. A forked
// child has only the thread that forked it, so a program whose libraries keep threads that a
// run may hand work to (Qt's drawing pool) stops them here.
inline std::function<void()>& beforeFork() {
    static std::function<void()> prepare;
    return prepare;
}

// Runs a case and its floor alternately, on the same input, so that both see the machine in
// the same state, each in a child process of its own forked from the benchmark as it starts:
// neither runs in a heap that the other has used. The case's own time is the benchmark's
// (register it with UseManualTime); the counter x_<floor> is the ratio of their median times,
// floor_s the floor's median time. When the case returns a number, the result is its mean.
template <typename Case, typename Floor>
double againstFloor(benchmark::State& state, const std::string& floorName, Case&& runCase,
                    Floor&& runFloor) {
    if (beforeFork()) {
        beforeFork()();
    }
    // A child that has died must fail the write to its pipe, not end the benchmark with it.
    std::signal(SIGPIPE, SIG_IGN);
    bench_detail::ForkedRunner floorRunner(runFloor);
    // Forked second, the case's child also holds the ends of the floor's pipes, so it has to
    // end first, as it does: the runners end in the reverse order of their making.
    bench_detail::ForkedRunner caseRunner(runCase);
    std::vector<double> caseTimes;
    std::vector<double> floorTimes;
    double counted = 0;
    for (auto _ : state) {
        bench_detail::Run floor;
        bench_detail::Run made;
        if (!floorRunner.runOnce(floor) || !caseRunner.runOnce(made)) {
            state.SkipWithError("a child process that runs the case or its floor failed");
            return 0;
        }
        floorTimes.push_back(floor.seconds);
        caseTimes.push_back(made.seconds);
        counted += made.count;
        state.SetIterationTime(made.seconds);
    }
    const auto median = [](std::vector<double>& times) {
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                         times.end());
        return times[times.size() / 2];
    };
    const double floorMedian = median(floorTimes);
    state.counters["x_" + floorName] = median(caseTimes) / floorMedian;
    state.counters["floor_s"] = floorMedian;
    return counted / static_cast<double>(caseTimes.size());
}
