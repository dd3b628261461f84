#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

// Each case is measured against a floor that ran earlier in the same process, on the same
// input: the floors keep their time per iteration here, and the cases report the ratio.
class Floors {
public:
    static void record(const std::string& name, double seconds) { times()[name] = seconds; }

    static void reportRatio(benchmark::State& state, const std::string& floor, double seconds) {
        const auto found = times().find(floor);
        if (found != times().end()) {
            state.counters["x_" + floor] = seconds / found->second;
        }
    }

private:
    static std::map<std::string, double>& times() {
        static std::map<std::string, double> table;
        return table;
    }
};

// Times the loop of a benchmark with the wall clock, per iteration.
template <typename Body>
double timedLoop(benchmark::State& state, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(state.iterations());
}
