// A whole generation over a file made of the fuzzer's bytes. The first byte chooses the size
// and the form; the rest is the file.
#include "dice.hpp"
#include "generate.hpp"
#include "generation_error.hpp"
#include "generation_file.hpp"
#include "name_order.hpp"
#include "random_source.hpp"
#include "report.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The file that each input is written to, in the temporary directory (run_fuzzer points
// TMPDIR at a scratch directory of its own), removed when the fuzzer exits.
class ScratchFile {
public:
    ScratchFile()
        : path_((std::filesystem::temp_directory_path() / "burgmaker-fuzz-XXXXXX").string()) {
        const int fd = ::mkstemp(path_.data());
        check(fd >= 0);
        ::close(fd);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { ::unlink(path_.c_str()); }

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& scratch_file() {
    static const ScratchFile file;
    return file.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto& type = burg::settlement_types[data[0] % 6];
    const bool numbered = (data[0] & 0x80) != 0;
    const std::string& path = scratch_file();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    // The same draws for the same input, so that a finding reproduces.
    std::mt19937 engine(static_cast<std::uint32_t>(size));
    const burg::ScopedRandomSource reproducible(
        [&engine] { return static_cast<std::uint32_t>(engine()); });

    burg::EntryList entries;
    const auto target = burg::f_draw_target(type);
    try {
        burg::f_build_entries({type, path, target}, entries);
    } catch (const burg::GenerationError&) {
        return 0;
    }

    std::set<std::string> eligible;
    for (const auto& record :
         burg::f_read_pass(path, type, [](std::int16_t count) { return count != -1; })) {
        eligible.insert(record.szName);
    }

    check(entries.size() >= static_cast<std::size_t>(target));
    for (std::size_t i = 1; i < entries.size(); ++i) {
        check(!burg::entry_less(entries.at(i), entries.at(i - 1)));
    }
    const auto report = burg::f_render_report(entries, target, numbered);
    std::string_view text = report.text;
    std::size_t lines = 0;
    for (; !text.empty(); ++lines) {
        const auto end = text.find("\r\n");
        check(end != std::string_view::npos);
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        if (lines == 0) {
            continue;
        }
        if (numbered) {
            const auto prefix = " " + std::to_string(lines) + ".)\t";
            check(line.starts_with(prefix));
            line.remove_prefix(prefix.size());
        }
        check(eligible.count(std::string(line.substr(0, line.find('\t')))) == 1);
    }
    check(lines == static_cast<std::size_t>(target) + 1);
    return 0;
}
