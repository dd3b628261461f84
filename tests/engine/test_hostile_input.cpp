// Whatever file a user points the program at, a run ends in a report or in one GenerationError,
// promptly and in bounded memory, and never changes the file.
#include "format_limits.hpp"
#include "generate.hpp"
#include "generation_error.hpp"
#include "memory_limit.hpp"
#include "outcomes.hpp"
#include "process_usage.hpp"
#include "record_builders.hpp"
#include "report.hpp"
#include "scratch_files.hpp"
#include "scripted_dice.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace burg {
namespace {

using test_support::record_line;
using test_support::run_in_child;
using test_support::SeededRandom;
using test_support::TempDir;

using test_support::Failure;
using test_support::Outcome;
using test_support::outcome_of;
using Names = std::set<std::string>;

const std::string wayside_label = "Wayside (~5 locations)";

// A record that every wayside has once, with the given text in the Capitol column, which a
// wayside run parses without reading it.
std::string row(std::string_view name, const std::string& capitol = "0") {
    return record_line(name, {"1", "0", "0", "0", "0", capitol}) + "\r\n";
}

// The names in a report.
Names names_in(const Report& report) {
    Names names;
    std::string_view text = report.text;
    text.remove_prefix(text.find("\r\n") + 2);
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        const auto line = text.substr(0, end);
        names.emplace(line.substr(0, line.find('\t')));
        text.remove_prefix(end + 2);
    }
    return names;
}

// The report's names, or the failure of the run.
Outcome<Names> run(const std::string& path) {
    SeededRandom random(11);
    EntryList entries;
    return outcome_of(
        [&] { return names_in(generate_report(wayside_label, path, false, entries)); });
}

std::string random_bytes(std::size_t size) {
    std::mt19937 engine(1);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(engine());
    }
    return bytes;
}

TEST(HostileInput, EachEndsInAReportOrItsFailure) {
    TempDir dir;
    const auto file = [&dir](std::string content) {
        return [&dir, content] { return dir.write("input.txt", content); };
    };
    const auto path = [](std::string p) { return [p] { return p; }; };
    const std::string bom = "\xEF\xBB\xBF";
    const std::string longest(max_line_length - row("").size() + 2, 'x');
    struct Case {
        std::string what;
        std::function<std::string()> make_path;
        Outcome<Names> expected;
    };
    std::vector<Case> cases{
        {"no such file", path((dir.path() / "missing.txt").string()),
         Failure{ErrorKind::file_error, 0}},
        {"a directory", path(dir.path().string()), Failure{ErrorKind::file_error, 0}},
        {"an empty path", path(""), Failure{ErrorKind::file_error, 0}},
        {"a trailing slash", [&] { return dir.write("plain.txt", row("Inn")) + "/"; },
         Failure{ErrorKind::file_error, 0}},
        {"/dev/zero", path("/dev/zero"), Failure{ErrorKind::overflow, 1}},
        // Nobody ever writes to the FIFO: a blocking open or read would hang here.
        {"a FIFO",
         [&] {
             const auto fifo = (dir.path() / "fifo").string();
             return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo : "mkfifo failed";
         },
         Failure{ErrorKind::file_error, 0}},
        {"/dev/null", path("/dev/null"), Failure{ErrorKind::index_out_of_range, 0}},
        {"random bytes", file(random_bytes(64 * 1024)), Failure{ErrorKind::type_mismatch, 1}},
        {"NUL bytes in names", file(row(std::string("a\0b", 3)) + row(std::string("\0", 1))),
         Names{std::string("a\0b", 3), std::string("\0", 1)}},
        {"invalid UTF-8 kept byte for byte", file(row("Caf\xE9") + row("\xC3\x28\xFF")),
         Names{"Caf\xE9", "\xC3\x28\xFF"}},
        {"a byte-order mark at the start", file(bom + row("Inn")), Names{"Inn"}},
        {"a byte-order mark alone", file(bom), Failure{ErrorKind::index_out_of_range, 0}},
        {"a line of 32767 bytes", file(row(longest)), Names{longest}},
        {"a line of 32768 bytes", file(row(longest + "x")), Failure{ErrorKind::overflow, 1}},
    };
    for (const std::string count :
         {"1e3", "+3", "0x10", "inf", "nan", "1,5", "3.", ".5", "--1", "- 1", "\xD9\xA1\xD9\xA2"}) {
        cases.push_back({"the count " + count, file(row("Inn") + row("Mill", count)),
                         Failure{ErrorKind::type_mismatch, 2}});
    }
    cases.push_back({"a count of twenty digits",
                     file(row("Inn") + row("Mill", "99999999999999999999")),
                     Failure{ErrorKind::overflow, 2}});

    for (const auto& c : cases) {
        const auto path = c.make_path();
        const long before = test_support::bytes_read_so_far();
        EXPECT_EQ(run(path), c.expected) << c.what;
        // Every input here is smaller than one read of the reader, or fails within one.
        EXPECT_LE(test_support::bytes_read_so_far() - before, 4 * 64 * 1024) << c.what;
    }
}

TEST(HostileInput, AFileWithoutReadPermission) {
    TempDir dir;
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files without read permission";
    }
    const auto unreadable = dir.write("unreadable.txt", row("Inn"));
    ASSERT_EQ(::chmod(unreadable.c_str(), 0200), 0);
    EXPECT_EQ(run(unreadable), Outcome<Names>(Failure{ErrorKind::file_error, 0}));
}

TEST(HostileInput, EndlessAndHugeInputsStayInBoundedMemory) {
    TempDir dir;
    const auto small = dir.write("small.txt", "Keep\t-1\t-1\t-1\t-1\t-1\t-1\r\n");
    std::string excluded;
    for (int i = 0; i < 8; ++i) {
        excluded += "Keep\t-1\t-1\t-1\t-1\t-1\t-1\r\nWall\t-1\t5\t5\t5\t5\t5\n";
    }
    const std::string huge = (dir.path() / "huge.txt").string();
    {
        std::ofstream out(huge, std::ios::binary);
        for (std::size_t written = 0; written < 100'000'000; written += excluded.size()) {
            out << excluded;
        }
    }
    // Each run happens once, in a child process of its own, which reports its outcome by exit
    // code: the kind of its failure, or 100 for a report.
    const auto outcome_code = [](const std::string& path) {
        const auto outcome = run(path);
        return outcome.index() == 0 ? 100 : static_cast<int>(std::get<Failure>(outcome).first);
    };
    // Names of the longest lines: the list holds each distinct name once, however many entries
    // and records bear it, and what a pass no longer needs is gone before the next.
    const std::string once = "\t1\t1\t1\t1\t1\t1\r\n";
    const std::string longest_name(max_line_length - (once.size() - 2), 'x');
    const std::string repeated = (dir.path() / "repeated.txt").string();
    const std::string distinct = (dir.path() / "distinct.txt").string();
    {
        std::ofstream same(repeated, std::ios::binary);
        std::ofstream different(distinct, std::ios::binary);
        for (int i = 0; i < 1000; ++i) {
            same << longest_name << once;
            different << i << longest_name.substr(std::to_string(i).size()) << once;
        }
    }
    const std::string many_times = "\t32766\t1\t1\t1\t1\t1\r\n";
    const auto one_line = dir.write(
        "one line.txt", std::string(max_line_length - (many_times.size() - 2), 'x') + many_times);
    const auto report_code = 100;
    const auto baseline = run_in_child([&] { return outcome_code(small); });
    ASSERT_EQ(baseline.exit_code, static_cast<int>(ErrorKind::index_out_of_range));
    struct Case {
        std::string path;
        int expected;
        long most_kib;
    };
    for (const auto& c : {
             Case{huge, static_cast<int>(ErrorKind::index_out_of_range), 8 * 1024},
             Case{"/dev/zero", static_cast<int>(ErrorKind::overflow), 8 * 1024},
             Case{one_line, report_code, 8 * 1024},
             Case{repeated, report_code, 8 * 1024},
             // 32 MB of names, each kept by both passes.
             Case{
                 distinct, report_code,
                 static_cast<long>(std::filesystem::file_size(distinct) / 1024 * 5 / 4 + 8 * 1024)},
         }) {
        const auto child = run_in_child([&] { return outcome_code(c.path); });
        EXPECT_EQ(child.exit_code, c.expected) << c.path;
        EXPECT_LT(child.peak_kib - baseline.peak_kib, c.most_kib)
            << c.path << ": " << child.peak_kib << " KiB against " << baseline.peak_kib;
    }
}

TEST(HostileInput, RunningOutOfMemoryEndsInItsFailure) {
    if (test_support::under_address_sanitizer) {
        GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
    }
    TempDir dir;
    // 64 MB of distinct names, all guaranteed for a wayside, against 16 MB to spare.
    std::string names;
    for (int i = 0; i < 2000; ++i) {
        names += std::to_string(i) + std::string(32000, 'x') + "\t1\t1\t1\t1\t1\t1\r\n";
    }
    const auto path = dir.write("names.txt", names);
    names = {};
    const auto small = test_support::data_file("wayside.txt");
    // 1: the limit could not be set; 2: the run did not fail for lack of memory; 3: it left
    // entries behind; 4: the next run failed.
    const auto child = run_in_child([&] {
        if (!test_support::limit_address_space(16 * 1024 * 1024)) {
            return 1;
        }
        EntryList entries;
        SeededRandom random(7);
        const auto failure =
            test_support::failure_of([&] { generate_report(wayside_label, path, true, entries); });
        if (failure != std::pair(ErrorKind::out_of_memory, 0L)) {
            return 2;
        }
        if (entries.size() != 0) {
            return 3;
        }
        return test_support::failure_of(
                   [&] { generate_report(wayside_label, small, true, entries); })
                   ? 4
                   : 0;
    });
    EXPECT_EQ(child.exit_code, 0);
}

TEST(HostileInput, EachPassReadsTheFileAfresh) {
    TempDir dir;
    const auto path = dir.write("changing.txt", row("Inn") + "Mill\t0\t0\t0\t0\t0\t0\r\n");
    // The first draw after the target is the guaranteed inn's first grade, which comes between
    // the two passes: rewrite the file there.
    std::mt19937 engine(5);
    std::size_t draws = 0;
    const ScopedRandomSource rewriting([&] {
        if (++draws == 2) {
            dir.write("changing.txt", "Well\t0\t0\t0\t0\t0\t0\r\n");
        }
        return static_cast<std::uint32_t>(engine());
    });
    EntryList entries;
    const auto report = generate_report(wayside_label, path, false, entries);
    EXPECT_NE(report.text.find("Inn\t"), std::string::npos);
    EXPECT_NE(report.text.find("Well\t"), std::string::npos);
    EXPECT_EQ(report.text.find("Mill\t"), std::string::npos);
}

TEST(HostileInput, NoRunChangesTheFile) {
    TempDir dir;
    for (const std::string& content : {row("Inn") + row("Mill"), row("Inn") + "Mill\tbad"}) {
        const auto path = dir.write("kept.txt", content);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        run(path);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
    }
}

} // namespace
} // namespace burg
