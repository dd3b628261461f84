#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Runs a case and its floor alternately, on the same input, so that both see the machine in
// the same state; the case's own time is the benchmark's (register it with UseManualTime), and
// the counter x_<floor> is the ratio of their median times.
template <typename Case, typename Floor>
void againstFloor(benchmark::State& state, const std::string& floorName, Case&& runCase,
                  Floor&& runFloor) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> caseTimes;
    std::vector<double> floorTimes;
    for (auto _ : state) {
        const auto start = Clock::now();
        runFloor();
        const auto middle = Clock::now();
        runCase();
        const auto end = Clock::now();
        floorTimes.push_back(std::chrono::duration<double>(middle - start).count());
        caseTimes.push_back(std::chrono::duration<double>(end - middle).count());
        state.SetIterationTime(caseTimes.back());
    }
    const auto median = [](std::vector<double>& times) {
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                         times.end());
        return times[times.size() / 2];
    };
    state.counters["x_" + floorName] = median(caseTimes) / median(floorTimes);
}
