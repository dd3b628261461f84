// The engine's stages against the floors the hardware sets, on the same files: F1 reads a file
// and splits it into lines with memchr; F2 is two F1 passes plus building and sorting as many
// entry-shaped strings as the case produces. Each case runs alternately with its floor, each
// in a child process of its own.
#include "bench_support.hpp"

#include "format_limits.hpp"
#include "generate.hpp"
#include "generation_file.hpp"
#include "random_source.hpp"
#include "report.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const burg::SettlementType& capitol = burg::settlement_types[5];

// The inputs, written once into a scratch directory that goes when the program ends.
struct Inputs {
    std::filesystem::path dir;
    std::string shipped = SHIPPED_FILE;
    std::string worst;    // 32,766 records, 32,767 guaranteed entries for a capitol
    std::string parse200; // 200 MB of records that a capitol excludes
    std::string parse2;   // the same records, 2 MB

    Inputs() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "burgbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir = pattern;
        worst = (dir / "worst.txt").string();
        std::ofstream out(worst, std::ios::binary);
        for (int i = 0; i < 32766; ++i) {
            out << "Location " << i << "\t0\t0\t1\t1\t1\t" << (i == 0 ? 2 : 1) << "\r\n";
        }
        parse200 = write_excluded("parse200.txt", 200'000'000);
        parse2 = write_excluded("parse2.txt", 2'000'000);
    }
    ~Inputs() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string write_excluded(const char* name, std::size_t bytes) const {
        const std::array<const char*, 4> lines{
            "Excluded Hall\t1\t-2\t3.5\t0\t7\t-1\r\n",
            "Ruined Watchtower of the Old Kings\t0\t0\t0\t12\t-1\t-1\r\n",
            "Pier\t-1\t2\t2\t2\t2.25\t-1.0\r\n",
            "  Spaced Name  \t 5 \t0\t-0\t1\t1\t-1\r\n",
        };
        const auto path = (dir / name).string();
        std::ofstream out(path, std::ios::binary);
        for (std::size_t written = 0, i = 0; written < bytes; ++i) {
            const char* line = lines[i % lines.size()];
            out << line;
            written += std::strlen(line);
        }
        return path;
    }
};

const Inputs& inputs() {
    static const Inputs made;
    return made;
}

std::size_t file_size(const std::string& path) {
    return std::filesystem::file_size(path);
}

// F1: one read of the file, split into lines with memchr.
std::size_t split_lines(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    static char buffer[64 * 1024];
    std::size_t lines = 0;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        const char* p = buffer;
        const char* end = buffer + got;
        while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++lines;
            p = static_cast<const char*>(found) + 1;
        }
    }
    ::close(fd);
    return lines;
}

// F2: two F1 passes, then as many entry-shaped strings as the case builds, sorted once.
void two_passes_and_sort(const std::string& path, std::size_t entries) {
    benchmark::DoNotOptimize(split_lines(path));
    benchmark::DoNotOptimize(split_lines(path));
    std::vector<std::string> list;
    list.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        list.push_back("Location " + std::to_string(entries - i) + "\tAverage\t+\t---");
    }
    std::sort(list.begin(), list.end());
    benchmark::DoNotOptimize(list.data());
}

void set_bytes(benchmark::State& state, const std::string& path, int passes) {
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(file_size(path)) * passes *
                                                    static_cast<double>(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

void set_entries(benchmark::State& state, double entries) {
    state.counters["entries/s"] = benchmark::Counter(
        entries * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void f1_parse_200mb(benchmark::State& state) {
    const auto& path = inputs().parse200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(split_lines(path));
    }
    set_bytes(state, path, 1);
}

void f2_typical(benchmark::State& state) {
    const auto& path = inputs().shipped;
    for (auto _ : state) {
        two_passes_and_sort(path, 250);
    }
    set_bytes(state, path, 2);
}

void f2_worst(benchmark::State& state) {
    const auto& path = inputs().worst;
    for (auto _ : state) {
        two_passes_and_sort(path, 32767);
    }
    set_bytes(state, path, 2);
}

void typical_capitol_on_shipped_file(benchmark::State& state) {
    const auto& path = inputs().shipped;
    burg::f_seed_random();
    burg::EntryList entries;
    const double built = againstFloor(
        state, "F2",
        [&] {
            const auto report = burg::generate_report(capitol.szLabel, path, true, entries);
            benchmark::DoNotOptimize(report.text.data());
            return entries.size();
        },
        [&] { two_passes_and_sort(path, 250); });
    set_entries(state, built);
}

// A capitol of 32,767 guaranteed entries on the file at path, against F2.
void worst_case_on(benchmark::State& state, const std::string& path) {
    burg::EntryList entries;
    againstFloor(
        state, "F2",
        [&] {
            entries.clear();
            burg::f_build_entries({capitol, path, 270}, entries);
            const auto report = burg::f_render_report(entries, 270, true);
            benchmark::DoNotOptimize(report.text.data());
        },
        [&] { two_passes_and_sort(path, 32767); });
    set_entries(state, 32767);
}

void worst_32767_guaranteed_entries(benchmark::State& state) {
    worst_case_on(state, inputs().worst);
}

void parse_200mb_nothing_kept(benchmark::State& state) {
    const auto& path = inputs().parse200;
    againstFloor(
        state, "F1",
        [&] {
            const auto kept =
                burg::f_read_pass(path, capitol, [](std::int16_t count) { return count > 0; });
            benchmark::DoNotOptimize(kept.data());
        },
        [&] { benchmark::DoNotOptimize(split_lines(path)); });
    set_bytes(state, path, 1);
}

// Peak resident memory of a child process that runs f and nothing else.
long child_peak_kib(const std::function<void()>& f) {
    const pid_t child = ::fork();
    if (child == 0) {
        f();
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

// Peak resident memory of one pass, in a child process that does nothing else.
long pass_peak_kib(const std::string& path) {
    return child_peak_kib(
        [&] { burg::f_read_pass(path, capitol, [](std::int16_t count) { return count > 0; }); });
}

void parse_peak_memory(benchmark::State& state) {
    long large = 0;
    long small = 0;
    for (auto _ : state) {
        large = pass_peak_kib(inputs().parse200);
        small = pass_peak_kib(inputs().parse2);
    }
    state.counters["peak_KiB_200MB"] = static_cast<double>(large);
    state.counters["peak_KiB_2MB"] = static_cast<double>(small);
    state.counters["growth_KiB"] = static_cast<double>(large - small);
}

// Files of the longest lines, written only for the case that reads them: the second is 1 GB.
struct LongLines {
    std::string one;  // one line of 32,769 bytes whose name a wayside has 32,766 times
    std::string many; // 32,766 lines of 32,767 bytes and a line end, each a wayside's once

    LongLines() {
        const auto& dir = inputs().dir;
        one = (dir / "one_long_line.txt").string();
        const std::string counts = "\t32766\t1\t1\t1\t1\t1\r\n";
        std::ofstream(one, std::ios::binary)
            << std::string(burg::max_line_length - (counts.size() - 2), 'x') << counts;
        many = (dir / "many_long_lines.txt").string();
        std::ofstream out(many, std::ios::binary);
        const std::string once = "\t1\t1\t1\t1\t1\t1\r\n";
        for (int i = 0; i < 32766; ++i) {
            std::string name = "Location " + std::to_string(i) + " ";
            name.resize(burg::max_line_length - (once.size() - 2), 'x');
            out << name << once;
        }
    }
};

const LongLines& long_lines() {
    static const LongLines files;
    return files;
}

// A wayside on the one line of 32,769 bytes: 32,766 entries of one name of 32,751 bytes.
void one_long_line_wayside(benchmark::State& state) {
    const auto& path = long_lines().one;
    burg::EntryList entries;
    for (auto _ : state) {
        const auto report =
            burg::generate_report(burg::settlement_types[0].szLabel, path, true, entries);
        benchmark::DoNotOptimize(report.text.data());
    }
    set_entries(state, 32766);
}

// Peak resident memory of a whole generation in a child process, above that of a child that
// does nothing, for the shipped file and the two files of the longest lines.
void generate_peak_memory(benchmark::State& state) {
    const auto& files = long_lines();
    const auto generation_peak_kib = [](std::string_view label, const std::string& path) {
        return child_peak_kib([&] {
            burg::EntryList entries;
            burg::generate_report(label, path, true, entries);
        });
    };
    const auto wayside = burg::settlement_types[0].szLabel;
    for (auto _ : state) {
        const long baseline = child_peak_kib([] {});
        state.counters["shipped_capitol_KiB"] =
            static_cast<double>(generation_peak_kib(capitol.szLabel, inputs().shipped) - baseline);
        state.counters["one_line_KiB"] =
            static_cast<double>(generation_peak_kib(wayside, files.one) - baseline);
        state.counters["many_lines_KiB"] =
            static_cast<double>(generation_peak_kib(wayside, files.many) - baseline);
    }
    state.counters["many_lines_file_KiB"] = static_cast<double>(file_size(files.many)) / 1024;
}

// The first read of a list that sorts lazily: std::nth_element puts the front 512 items in
// place, then std::sort orders them.
template <typename Less>
void select_front(std::vector<std::uint32_t>& items, Less less) {
    constexpr std::size_t front_size = 512;
    const auto front =
        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), front_size));
    if (front != items.end()) {
        std::nth_element(items.begin(), front, items.end(), less);
    }
    std::sort(items.begin(), front, less);
}

struct RankedOrder {
    std::vector<std::uint32_t> ranks; // the rank of the name on each line
    std::size_t comparisons = 0;      // what select_front makes of that order
};

// McIlroy's killer adversary for quicksort-like algorithms, run against select_front: every
// item is "gas" until a comparison of two gas items freezes one of them to the next smallest
// rank, the one that is least use as a pivot, so the selection's pivots stay among the
// smallest items. Each line's rank is decided as the selection reaches it.
RankedOrder hostile_order(std::size_t lines) {
    const auto gas = static_cast<std::uint32_t>(lines);
    RankedOrder order{std::vector<std::uint32_t>(lines, gas), 0};
    auto& ranks = order.ranks;
    std::uint32_t solid = 0;
    std::uint32_t candidate = 0;
    std::vector<std::uint32_t> items(lines);
    std::iota(items.begin(), items.end(), 0);
    select_front(items, [&](std::uint32_t x, std::uint32_t y) {
        ++order.comparisons;
        if (ranks[x] == gas && ranks[y] == gas) {
            ranks[x == candidate ? x : y] = solid++;
        }
        if (ranks[x] == gas) {
            candidate = x;
        } else if (ranks[y] == gas) {
            candidate = y;
        }
        return ranks[x] < ranks[y];
    });
    for (auto& rank : ranks) {
        if (rank == gas) {
            rank = solid++;
        }
    }
    return order;
}

// The same ranks, in an order of a fixed seed's shuffle.
RankedOrder shuffled_order(std::size_t lines) {
    RankedOrder order{std::vector<std::uint32_t>(lines), 0};
    std::iota(order.ranks.begin(), order.ranks.end(), 0);
    std::shuffle(order.ranks.begin(), order.ranks.end(), std::mt19937(20));
    auto items = order.ranks;
    select_front(items, [&](std::uint32_t x, std::uint32_t y) {
        ++order.comparisons;
        return x < y;
    });
    return order;
}

// Name `rank` of a file whose names share their first `shared` bytes folded: each byte of
// that prefix is 'a' or 'A' at random, so that no two names share a word of it as bytes, and
// five digits after it put the names in the order of their ranks.
std::string prefixed_name(std::uint32_t rank, std::size_t shared) {
    std::mt19937_64 engine(rank);
    std::string name(shared, 'a');
    for (std::size_t i = 0; i < shared; i += 64) {
        const auto bits = engine();
        for (std::size_t j = i; j < std::min(shared, i + 64); ++j) {
            if ((bits >> (j - i) & 1) != 0) {
                name[j] = 'A';
            }
        }
    }
    const auto digits = std::to_string(rank);
    return name + std::string(5 - digits.size(), '0') + digits;
}

// A case's file and its twin, which it is timed against, removed when the case ends.
struct TwinFiles {
    std::string chosen;
    std::string twin;

    TwinFiles(std::string chosen_path, std::string twin_path)
        : chosen(std::move(chosen_path))
        , twin(std::move(twin_path)) {}
    ~TwinFiles() {
        std::error_code ignored;
        std::filesystem::remove(chosen, ignored);
        std::filesystem::remove(twin, ignored);
    }
    TwinFiles(const TwinFiles&) = delete;
    TwinFiles& operator=(const TwinFiles&) = delete;
};

// The most names a capitol keeps, each once, on lines of shared + 17 bytes and a line end,
// written twice: in the order that hostile_order makes and in a shuffled order.
struct RankedFiles : TwinFiles {
    static constexpr std::size_t lines = 32766;
    std::size_t hostile_comparisons = 0;
    std::size_t shuffled_comparisons = 0;

    explicit RankedFiles(std::size_t shared)
        : TwinFiles((inputs().dir / "hostile.txt").string(),
                    (inputs().dir / "shuffled.txt").string()) {
        const auto write = [shared](const std::string& path, const RankedOrder& order) {
            std::ofstream out(path, std::ios::binary);
            for (const auto rank : order.ranks) {
                out << prefixed_name(rank, shared) << "\t1\t1\t1\t1\t1\t1\r\n";
            }
        };
        const auto hostile_ranks = hostile_order(lines);
        write(chosen, hostile_ranks);
        hostile_comparisons = hostile_ranks.comparisons;
        const auto shuffled_ranks = shuffled_order(lines);
        write(twin, shuffled_ranks);
        shuffled_comparisons = shuffled_ranks.comparisons;
    }
};

// A capitol on the lines in the order chosen against a quicksort-like selection, against the
// same lines shuffled; the argument is the length of the prefix the names share folded (0, and
// files of 64 MB and of 1 GB). The comparisons are those that select_front makes of each order.
void hostile_order_against_shuffled(benchmark::State& state) {
    const RankedFiles files(static_cast<std::size_t>(state.range(0)));
    const auto generate = [](const std::string& path) {
        burg::EntryList entries;
        burg::f_build_entries({capitol, path, 270}, entries);
        const auto report = burg::f_render_report(entries, 270, true);
        benchmark::DoNotOptimize(report.text.data());
    };
    againstFloor(
        state, "shuffled", [&] { generate(files.chosen); }, [&] { generate(files.twin); });
    state.counters["comparisons"] = static_cast<double>(files.hostile_comparisons);
    state.counters["comparisons_shuffled"] = static_cast<double>(files.shuffled_comparisons);
    state.counters["file_MB"] = static_cast<double>(file_size(files.chosen)) / 1e6;
    set_entries(state, RankedFiles::lines);
}

// Files of names chosen against the name table, and their twins: the same sizes and shapes,
// names that nothing chose.

// libstdc++'s std::hash of a string (_Hash_bytes) mixes each 8-byte block on its own and then
// folds it in by xor and an odd multiplication. Two blocks whose mixes differ only in the top
// bit flip only the top bit of the state, so the 16-byte slots XX and X'X' leave the same
// state whatever came before: fifteen such slots make 2^15 names of 240 bytes and one hash.
struct HashBlocks {
    static constexpr std::uint64_t mul = 0xc6a4a7935bd1e995;

    static std::uint64_t shift_mix(std::uint64_t v) { return v ^ (v >> 47); }
    // The inverse of mul modulo 2^64, by Newton's iteration.
    static std::uint64_t inverse_mul() {
        std::uint64_t inverse = mul;
        for (int i = 0; i < 5; ++i) {
            inverse *= 2 - mul * inverse;
        }
        return inverse;
    }
    static std::uint64_t mix(std::uint64_t block) { return shift_mix(block * mul) * mul; }
    // shift_mix is its own inverse: 2 * 47 > 64.
    static std::uint64_t unmix(std::uint64_t mixed) {
        return shift_mix(mixed * inverse_mul()) * inverse_mul();
    }
    // No tab or line end, which would cut the line, and no NUL.
    static bool name_bytes(std::uint64_t block) {
        for (int i = 0; i < 8; ++i) {
            const auto byte = static_cast<unsigned char>(block >> (8 * i));
            if (byte == 0 || byte == '\t' || byte == '\n' || byte == '\r') {
                return false;
            }
        }
        return true;
    }
    static std::string text(std::uint64_t block) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &block, 8);
        return bytes;
    }

    // A block and its partner of the flipped top bit, both of bytes a name may hold. The two
    // differ by a fixed amount, 2^63 plus or minus 2^16 times the inverse of mul, so that not
    // both can be printable.
    static std::pair<std::string, std::string> colliding(std::mt19937_64& engine) {
        for (;;) {
            const auto block = engine();
            const auto partner = unmix(mix(block) ^ (std::uint64_t{1} << 63));
            if (name_bytes(block) && name_bytes(partner)) {
                return {text(block), text(partner)};
            }
        }
    }
    static std::string random_block(std::mt19937_64& engine) {
        std::string bytes(8, ' ');
        for (auto& byte : bytes) {
            byte = static_cast<char>(' ' + engine() % 95);
        }
        return bytes;
    }
};

constexpr std::size_t hash_slots = 15;

// 32,766 lines each a wayside's once, whose names are a shared prefix and then fifteen slots,
// each of a pair of blocks twice: in `one_hash` the pairs collide in std::hash, in `twin` the
// second block of each pair is any other block, so the names have as many hashes.
struct OneHashFiles : TwinFiles {
    std::size_t one_hash_hashes = 0; // distinct values of std::hash among its names
    std::size_t twin_hashes = 0;

    explicit OneHashFiles(std::size_t prefix)
        : TwinFiles((inputs().dir / ("one_hash_" + std::to_string(prefix) + ".txt")).string(),
                    (inputs().dir / ("twin_" + std::to_string(prefix) + ".txt")).string()) {
        std::mt19937_64 engine(24);
        std::string shared;
        while (shared.size() < prefix) {
            shared += HashBlocks::random_block(engine);
        }
        shared.resize(prefix);
        std::vector<std::pair<std::string, std::string>> colliding;
        std::vector<std::pair<std::string, std::string>> unrelated;
        for (std::size_t slot = 0; slot < hash_slots; ++slot) {
            colliding.push_back(HashBlocks::colliding(engine));
            unrelated.push_back({colliding.back().first, HashBlocks::random_block(engine)});
        }
        one_hash_hashes = write(chosen, shared, colliding);
        twin_hashes = write(twin, shared, unrelated);
    }
    // Returns how many values of std::hash the names have.
    static std::size_t write(const std::string& path, const std::string& shared,
                             const std::vector<std::pair<std::string, std::string>>& pairs) {
        std::ofstream out(path, std::ios::binary);
        std::unordered_set<std::size_t> hashes;
        for (std::uint32_t i = 0; i < 32766; ++i) {
            auto name = shared;
            for (std::size_t slot = 0; slot < hash_slots; ++slot) {
                const auto& block = (i >> slot & 1U) != 0 ? pairs[slot].second : pairs[slot].first;
                name += block + block;
            }
            hashes.insert(std::hash<std::string>{}(name));
            out << name << "\t1\t1\t1\t1\t1\t1\r\n";
        }
        return hashes.size();
    }
};

// A wayside's whole generation on the file at path.
void wayside_on(const std::string& path) {
    burg::EntryList entries;
    const auto report =
        burg::generate_report(burg::settlement_types[0].szLabel, path, true, entries);
    benchmark::DoNotOptimize(report.text.data());
}

// A wayside on 32,766 names of one std::hash against the twin of names of many; every name has
// `prefix` bytes before its fifteen slots.
void one_hash_after_prefix(benchmark::State& state, std::size_t prefix) {
    const OneHashFiles files(prefix);
    againstFloor(
        state, "twin", [&] { wayside_on(files.chosen); }, [&] { wayside_on(files.twin); });
    state.counters["file_MB"] = static_cast<double>(file_size(files.chosen)) / 1e6;
    state.counters["std_hashes"] = static_cast<double>(files.one_hash_hashes);
    state.counters["std_hashes_twin"] = static_cast<double>(files.twin_hashes);
    set_entries(state, 32766);
}

// 240-byte names, and the same after a prefix of 2,000 bytes.
void names_of_one_hash(benchmark::State& state) {
    one_hash_after_prefix(state, 0);
}

void names_of_one_hash_2000_byte_prefix(benchmark::State& state) {
    one_hash_after_prefix(state, 2000);
}

// The name table's own weakest point: a name it already holds costs a hash and a comparison of
// all its bytes, so a file of one long name on every line makes it read each name twice. The
// twin has as many distinct names of that length, which differ in their first bytes.
struct RepeatedNameFiles : TwinFiles {
    explicit RepeatedNameFiles(std::size_t length)
        : TwinFiles((inputs().dir / ("repeated_" + std::to_string(length) + ".txt")).string(),
                    (inputs().dir / ("distinct_" + std::to_string(length) + ".txt")).string()) {
        std::mt19937_64 engine(25);
        const auto name_of = [&](std::uint32_t i) {
            auto name = std::to_string(i) + " ";
            while (name.size() < length) {
                name += static_cast<char>('a' + engine() % 26);
            }
            return name;
        };
        const auto once = std::string("\t1\t1\t1\t1\t1\t1\r\n");
        std::ofstream repeated_out(chosen, std::ios::binary);
        std::ofstream twin_out(twin, std::ios::binary);
        const auto name = name_of(0);
        for (std::uint32_t i = 0; i < 32766; ++i) {
            repeated_out << name << once;
            twin_out << name_of(i) << once;
        }
    }
};

// A wayside on 32,766 lines of one name against as many distinct names of its length, the
// argument.
void one_name_on_every_line(benchmark::State& state) {
    const RepeatedNameFiles files(static_cast<std::size_t>(state.range(0)));
    againstFloor(
        state, "twin", [&] { wayside_on(files.chosen); }, [&] { wayside_on(files.twin); });
    state.counters["file_MB"] = static_cast<double>(file_size(files.chosen)) / 1e6;
    set_entries(state, 32766);
}

// The worst file again, with 32,766 distinct names drawn with a fixed seed: each name as long as
// one of the shipped file's names and made of its names' characters, as often as they hold them.
std::string write_random_names() {
    std::vector<std::size_t> lengths;
    std::string characters;
    std::ifstream shipped(inputs().shipped, std::ios::binary);
    for (std::string line; std::getline(shipped, line);) {
        const auto name = line.substr(0, line.find('\t'));
        lengths.push_back(name.size());
        characters += name;
    }
    std::mt19937 engine(26);
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    while (names.size() < 32766) {
        std::string name(lengths[engine() % lengths.size()], ' ');
        for (auto& c : name) {
            c = characters[engine() % characters.size()];
        }
        if (seen.insert(name).second) {
            names.push_back(std::move(name));
        }
    }
    const auto path = (inputs().dir / "worst_random_names.txt").string();
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < names.size(); ++i) {
        out << names[i] << "\t0\t0\t1\t1\t1\t" << (i == 0 ? 2 : 1) << "\r\n";
    }
    return path;
}

void worst_random_names(benchmark::State& state) {
    static const auto path = write_random_names();
    worst_case_on(state, path);
}

void render(benchmark::State& state, bool numbered) {
    burg::EntryList entries;
    for (int i = 0; i < 270; ++i) {
        entries.insert(entries.add_name("Location " + std::to_string(i)), {"Average", "+", "---"});
    }
    for (auto _ : state) {
        const auto report = burg::f_render_report(entries, 270, numbered);
        benchmark::DoNotOptimize(report.text.data());
    }
    set_entries(state, 270);
}

} // namespace

BENCHMARK(f1_parse_200mb)->Unit(benchmark::kMillisecond);
BENCHMARK(f2_typical)->Unit(benchmark::kMicrosecond);
BENCHMARK(f2_worst)->Unit(benchmark::kMillisecond);
BENCHMARK(typical_capitol_on_shipped_file)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(worst_32767_guaranteed_entries)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(parse_200mb_nothing_kept)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(parse_peak_memory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(one_long_line_wayside)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(generate_peak_memory)->Iterations(1)->Unit(benchmark::kMillisecond);
// Prefixes of 0, 2,043 and 32,750 bytes: the last makes each line 32,767 bytes long.
BENCHMARK(hostile_order_against_shuffled)
    ->Arg(0)
    ->Arg(2043)
    ->Arg(32750)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(worst_random_names)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(names_of_one_hash)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(names_of_one_hash_2000_byte_prefix)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(one_name_on_every_line)
    ->Arg(240)
    ->Arg(2240)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render, numbered, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(render, unnumbered, false)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
