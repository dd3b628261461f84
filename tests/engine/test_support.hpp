#pragma once

#include "generation_error.hpp"
#include "location_list.hpp"
#include "random_source.hpp"
#include "settlement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace burg::test_support {

// The kind and line of the failure of f, or nothing when it succeeds.
template <typename F>
std::optional<std::pair<ErrorKind, long>> failure_of(F&& f) {
    try {
        f();
    } catch (const GenerationError& error) {
        return std::pair{error.kind(), error.line()};
    }
    return std::nullopt;
}

// The largest value the source can give: r = 1 - 2^-32.
inline constexpr std::uint32_t largest = 0xFFFFFFFFu;

// The source value for an exact fraction such as 0.5 or 0.25.
constexpr std::uint32_t fraction(double r) {
    return static_cast<std::uint32_t>(r * 4294967296.0);
}

// The lowest source value that rolls die d (1 to 6).
constexpr std::uint32_t die(int d) {
    return static_cast<std::uint32_t>((d - 1) * 715827883u);
}

// Three dice that add up to sum (3 to 18), as source values.
inline std::vector<std::uint32_t> dice_for(int sum) {
    std::vector<std::uint32_t> values;
    for (int left = 3; left > 0; --left) {
        const int d = std::min(6, sum - (left - 1));
        values.push_back(die(d));
        sum -= d;
    }
    return values;
}

// The draws of several grades in a row, each given by its sum of three dice.
inline std::vector<std::uint32_t> grades_of(std::initializer_list<int> sums) {
    std::vector<std::uint32_t> values;
    for (const int sum : sums) {
        const auto dice = dice_for(sum);
        values.insert(values.end(), dice.begin(), dice.end());
    }
    return values;
}

// Sequences of draws joined in order.
inline std::vector<std::uint32_t> script(std::initializer_list<std::vector<std::uint32_t>> parts) {
    std::vector<std::uint32_t> values;
    for (const auto& part : parts) {
        values.insert(values.end(), part.begin(), part.end());
    }
    return values;
}

// Replaces the process-wide source for the life of the object with the given values, in
// order. Running out is a test failure.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> values)
        : values_(std::move(values))
        , installed_([this] {
            if (next_ == values_.size()) {
                ADD_FAILURE() << "the scripted random source ran out after " << next_ << " draws";
                return 0u;
            }
            return values_[next_++];
        }) {}

    std::size_t draws() const { return next_; }
    std::size_t left() const { return values_.size() - next_; }

private:
    std::vector<std::uint32_t> values_;
    std::size_t next_ = 0;
    ScopedRandomSource installed_;
};

// A deterministic stand-in for the clock-seeded generator, for distribution tests.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed)
        : engine_(seed) {}

private:
    std::mt19937 engine_;
    ScopedRandomSource installed_{[this] { return static_cast<std::uint32_t>(engine_()); }};
};

// A directory of its own for files written by one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "burgmaker-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string write(const std::string& name, std::string_view bytes) const {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path path_;
};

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

// Inserts an entry given as its text: a name and three grades, separated by tabs.
inline void insert_text(EntryList& list, std::string_view text) {
    const auto name = text.substr(0, text.find('\t'));
    std::array<Grade, 3> entry_grades;
    std::string_view rest = text.substr(name.size());
    for (auto& grade : entry_grades) {
        grade = rest.empty() ? Grade() : rest.substr(1, rest.find('\t', 1) - 1);
        rest.remove_prefix(std::min(rest.size(), 1 + grade.size()));
        if (std::find(grades.begin(), grades.end(), grade) == grades.end()) {
            ADD_FAILURE() << "not a name and three grades: " << text;
            return;
        }
    }
    list.insert(list.add_name(name), entry_grades);
}

// A record line of a generation file, without its line end: the name, then the six count
// fields as written, from Wayside to Capitol.
inline std::string record_line(std::string_view name, const std::array<std::string, 6>& counts) {
    std::string line(name);
    for (const auto& count : counts) {
        line += '\t';
        line += count;
    }
    return line;
}

// The same count for every size.
inline std::string record_line(std::string_view name, int count = 0) {
    const auto field = std::to_string(count);
    return record_line(name, {field, field, field, field, field, field});
}

inline std::string data_file(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

} // namespace burg::test_support
