#include "generation_file.hpp"

#include "format_limits.hpp"
#include "generation_error.hpp"
#include "int16.hpp"
#include "line_reader.hpp"

#include <array>
#include <utility>

namespace burg {

namespace {

constexpr std::string_view tab = "\t";

constexpr std::array<std::int16_t LocationRecord::*, 6> count_fields{
    &LocationRecord::iWayside, &LocationRecord::iHamlet, &LocationRecord::iVillage,
    &LocationRecord::iTown,    &LocationRecord::iCity,   &LocationRecord::iCapitol,
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a count at p by the count rule, up to the next tab or the end of the text, and leaves p
// on that tab or end.
inline std::int16_t scan_count(const char*& p, const char* const end) {
    const auto mismatch = [] { return GenerationError(ErrorKind::type_mismatch); };
    const auto skip_spaces = [&p, end] {
        while (p != end && *p == ' ') {
            ++p;
        }
    };

    // Most counts are one digit, or -1: those take the short way.
    const bool negative = p != end && *p == '-';
    const char* const digit = p + (negative ? 1 : 0);
    if (digit < end && is_digit(*digit) && (digit + 1 == end || digit[1] == '\t')) {
        p = digit + 1;
        return static_cast<std::int16_t>(negative ? '0' - *digit : *digit - '0');
    }

    skip_spaces();
    const bool signed_count = p != end && *p == '-';
    p += signed_count ? 1 : 0;
    // Saturating well past the 16-bit range keeps any number of digits exact for the check.
    long whole = 0;
    const char* const whole_digits = p;
    for (; p != end && is_digit(*p); ++p) {
        whole = whole < 100'000 ? whole * 10 + (*p - '0') : 1'000'000;
    }
    if (p == whole_digits) {
        throw mismatch();
    }
    bool has_fraction = false;
    if (p != end && *p != '\t') {
        if (*p == '.') {
            const char* const fraction_digits = ++p;
            for (; p != end && is_digit(*p); ++p) {
                has_fraction |= *p != '0';
            }
            if (p == fraction_digits) {
                throw mismatch();
            }
        }
        skip_spaces();
        if (p != end && *p != '\t') {
            throw mismatch();
        }
    }
    // Rounding down takes a negative number with a fraction one step further from zero.
    return checked_i16(signed_count ? -whole - (has_fraction ? 1 : 0) : whole);
}

// The counts are read straight from the line rather than cut out field by field first: the
// count rule ends at the field's tab, so a line is scanned once.
LineFields split_line(std::string_view line) {
    LineFields fields;
    fields.name = f_get_token(line, tab);
    const char* p = line.data();
    const char* const end = p + line.size();
    for (auto& count : fields.counts) {
        count = scan_count(p, end);
        p += p != end ? 1 : 0;
    }
    return fields;
}

LocationRecord to_record(const LineFields& fields) {
    LocationRecord record;
    record.szName = fields.name;
    for (std::size_t i = 0; i < count_fields.size(); ++i) {
        record.*count_fields[i] = fields.counts[i];
    }
    return record;
}

} // namespace

std::int16_t Pos(std::string_view szSource, std::string_view szSeparator) {
    if (szSource.size() > max_line_length) {
        throw GenerationError(ErrorKind::overflow);
    }
    if (szSource.empty()) {
        return 0;
    }
    const auto at =
        szSeparator.size() == 1 ? szSource.find(szSeparator.front()) : szSource.find(szSeparator);
    return static_cast<std::int16_t>(at == std::string_view::npos ? 0 : at + 1);
}

std::string_view f_get_token(std::string_view& szSource, std::string_view szSeparator) {
    const auto p = static_cast<std::size_t>(Pos(szSource, szSeparator));
    if (p == 0) {
        return std::exchange(szSource, {});
    }
    const auto token = szSource.substr(0, p - 1);
    szSource.remove_prefix(p - 1 + szSeparator.size());
    return token;
}

std::int16_t f_get_count(std::string_view field) {
    const char* p = field.data();
    const char* const end = p + field.size();
    const auto count = scan_count(p, end);
    if (p != end) {
        throw GenerationError(ErrorKind::type_mismatch);
    }
    return count;
}

LocationRecord f_parse_line(std::string_view line) {
    return to_record(split_line(line));
}

std::int16_t f_get_type_count(const LocationRecord& record, const SettlementType& type) {
    return record.*count_fields[static_cast<std::size_t>(type.iColumn - 1)];
}

void for_each_kept_line(const std::string& path, const SettlementType& type, CountTest keep,
                        const KeptLine& take) {
    const auto column = static_cast<std::size_t>(type.iColumn - 1);
    LineReader file(path, max_line_length);
    long kept = 0;
    std::string_view line;
    while (file.next_line(line)) {
        try {
            const auto fields = split_line(line);
            const auto selected = fields.counts[column];
            if (keep(selected)) {
                if (kept == max_kept_records) {
                    throw GenerationError(ErrorKind::overflow);
                }
                ++kept;
                take(fields, selected);
            }
        } catch (const GenerationError& error) {
            throw GenerationError(error.kind(), file.line_number());
        }
    }
}

std::vector<LocationRecord> f_read_pass(const std::string& path, const SettlementType& type,
                                        CountTest keep) {
    std::vector<LocationRecord> kept;
    for_each_kept_line(path, type, keep, [&kept](const LineFields& fields, std::int16_t) {
        kept.push_back(to_record(fields));
    });
    return kept;
}

} // namespace burg
