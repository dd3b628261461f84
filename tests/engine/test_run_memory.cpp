#include "generate.hpp"
#include "run_arena.hpp"

#include "memory_limit.hpp"
#include "process_usage.hpp"
#include "scratch_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <string>

namespace burg {
namespace {

using test_support::run_in_child;
using test_support::TempDir;

struct Usage {
    long size_kib = 0;     // address space, VmSize
    long resident_kib = 0; // VmRSS
};

Usage usage_now() {
    std::ifstream status("/proc/self/status");
    Usage usage;
    for (std::string key; status >> key;) {
        if (key == "VmSize:") {
            status >> usage.size_kib;
        } else if (key == "VmRSS:") {
            status >> usage.resident_kib;
        }
    }
    return usage;
}

// 2,000 lines of names of 30,000 bytes, each a wayside's once: 60 MB of names in one run.
std::string write_long_names(const TempDir& dir) {
    const auto path = (dir.path() / "long_names.txt").string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 2000; ++i) {
        auto name = "Location " + std::to_string(i) + " ";
        name.resize(30000, 'x');
        out << name << "\t1\t1\t1\t1\t1\t1\r\n";
    }
    return path;
}

// Past the heap block and through several remappings, what was pushed stays in place, and
// growing or refilling gives zeros where nothing was written.
TEST(RunMemory, MappedArrayKeepsItsItemsAsItGrows) {
    MappedArray<std::uint64_t> items;
    constexpr std::uint64_t count = 100000; // 800 KB, well past Mapping::heap_limit
    for (std::uint64_t i = 0; i < count; ++i) {
        items.push_back(i * 0x9e3779b97f4a7c15);
    }
    ASSERT_EQ(items.size(), count);
    for (std::uint64_t i = 0; i < count; ++i) {
        ASSERT_EQ(items[i], i * 0x9e3779b97f4a7c15);
    }
    auto moved = std::move(items);
    EXPECT_EQ(moved[count - 1], (count - 1) * 0x9e3779b97f4a7c15);
    moved.assign_zeros(2 * count);
    EXPECT_EQ(std::count(moved.begin(), moved.end(), 0U), static_cast<long>(2 * count));
    moved.clear();
    EXPECT_TRUE(moved.empty());
}

// After a run on a large file and one on a small file, the process holds about what it held
// before either: the large run's memory went back to the system whole, address space included.
TEST(RunMemory, LargeRunGivesItsMemoryBackWhole) {
    if (test_support::under_address_sanitizer) {
        GTEST_SKIP() << "the sanitizer's own mappings dwarf what this measures";
    }
    const TempDir dir;
    const auto large = write_long_names(dir);
    const auto small = dir.write("small.txt", "Inn\t1\t1\t1\t1\t1\t1\r\n");
    const auto wayside = settlement_types[0].szLabel;
    // Kilobytes over the fresh start's, allowed: a tenth of what the large run held.
    constexpr long allowed_kib = 6000;
    const auto outcome = run_in_child([&] {
        EntryList entries;
        generate_report(wayside, small, true, entries);
        ::malloc_trim(0);
        const auto fresh = usage_now();
        generate_report(wayside, large, true, entries);
        generate_report(wayside, small, true, entries);
        // What the window does after every run; without it, freed pages stay resident.
        ::malloc_trim(0);
        const auto after = usage_now();
        const bool size_back = after.size_kib - fresh.size_kib <= allowed_kib;
        const bool resident_back = after.resident_kib - fresh.resident_kib <= allowed_kib;
        return (size_back ? 0 : 1) | (resident_back ? 0 : 2);
    });
    EXPECT_EQ(outcome.exit_code, 0) << "1: address space kept, 2: resident memory kept";
}

} // namespace
} // namespace burg
