// One line of a generation file: the field splitting, the count rule and the whole parse.
#include "format_limits.hpp"
#include "generation_error.hpp"
#include "generation_file.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Aborts rather than using assert, so a broken rule still stops the fuzzer in builds that define
// NDEBUG.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Positions count from 1 and 0 means not found: a TAB in "ab\tc" gives 3, so index 2.
void check_pos(std::string_view source, std::string_view separator) {
    try {
        const auto p = burg::Pos(source, separator);
        check(source.size() <= burg::max_line_length);
        if (p == 0) {
            check(source.empty() || source.find(separator) == std::string_view::npos);
        } else {
            const auto at = static_cast<std::size_t>(p - 1);
            check(source.substr(at, separator.size()) == separator);
            check(source.find(separator) == at);
        }
    } catch (const burg::GenerationError& error) {
        // Overflow is the one failure accepted, and only for a source over the limit.
        check(error.kind() == burg::ErrorKind::overflow && source.size() > burg::max_line_length);
    }
}

void check_tokens(std::string_view line) {
    std::string_view rest = line;
    std::string rebuilt;
    for (std::size_t fields = 0; !rest.empty(); ++fields) {
        // Stops an endless loop if a call ever leaves rest unshortened.
        check(fields <= line.size());
        // Read before the call below, which shortens rest: after "a\t" rest is empty, yet the TAB
        // must still be put back.
        const bool more = rest.find('\t') != std::string_view::npos;
        rebuilt += burg::f_get_token(rest, "\t");
        if (more) {
            rebuilt += '\t';
        }
    }
    check(rebuilt == line);
    check(burg::f_get_token(rest, "\t").empty() && rest.empty());
}

void check_count(std::string_view field) {
    try {
        const int count = burg::f_get_count(field);
        // Whatever the count rule takes is a number strtod reads in full; the result is that
        // number rounded down, within the 16-bit range.
        const std::string text(field);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        check(std::string_view(end).find_first_not_of(' ') == std::string_view::npos);
        check(std::isfinite(value));
        // Both ends are included because strtod may round 2.99999999999999999999 up to 3.0 while
        // the count is 2.
        check(count <= value && value <= count + 1);
        check(count >= -32768 && count <= 32767);
    } catch (const burg::GenerationError& error) {
        check(error.kind() == burg::ErrorKind::type_mismatch ||
              error.kind() == burg::ErrorKind::overflow);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check_count(input);
    if (size > 0) {
        // The separator is the input's first one to three bytes, fewer if the input is shorter,
        // but not empty.
        check_pos(input.substr(1), input.substr(0, 1 + data[0] % 3));
    }
    // check_tokens catches nothing, so an overflow error thrown for a longer line would end the
    // run.
    if (size <= burg::max_line_length) {
        check_tokens(input);
    }
    try {
        const auto record = burg::f_parse_line(input);
        check(input.starts_with(record.szName));
    } catch (const burg::GenerationError& error) {
        check(error.line() == 0);
    }
    return 0;
}
