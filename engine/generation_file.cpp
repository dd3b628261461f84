#include "generation_file.hpp"

#include "generation_error.hpp"
#include "int16.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace burg {

namespace {

constexpr std::string_view tab = "\t";
constexpr std::size_t chunk_size = 64 * 1024;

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

const char* find_line_end(const char* p, const char* stop) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: most of a file is neither CR nor LF.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; stop - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int ends =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (ends != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(ends));
        }
    }
#endif
    for (; p != stop; ++p) {
        if (*p == '\n' || *p == '\r') {
            return p;
        }
    }
    return stop;
}

// Owns an open file descriptor, so that every way out of the reader closes it.
class UniqueFd {
public:
    explicit UniqueFd(int fd)
        : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UniqueFd(UniqueFd&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Streams a generation file line by line through one fixed buffer. A line ends at CR LF, a
// lone CR or a lone LF; only a line that spans two reads is copied.
class LineReader {
public:
    explicit LineReader(const std::string& path)
        : buffer_(new char[chunk_size])
        , fd_(open_for_reading(path)) {
        skip_byte_order_mark();
    }

    // The next line without its end, valid until the next call; false at the end of the file.
    bool next_line(std::string_view& line) {
        carry_.clear();
        for (;;) {
            if (begin_ == end_ && !fill()) {
                if (carry_.empty()) {
                    return false;
                }
                ++line_number_;
                line = carry_;
                return true;
            }
            if (skip_lf_) {
                skip_lf_ = false;
                if (buffer_[begin_] == '\n') {
                    ++begin_;
                    continue;
                }
            }
            const char* start = buffer_.get() + begin_;
            const char* stop = buffer_.get() + end_;
            const char* line_end = find_line_end(start, stop);
            const auto piece = static_cast<std::size_t>(line_end - start);
            if (carry_.size() + piece > max_line_length) {
                throw GenerationError(ErrorKind::overflow, line_number_ + 1);
            }
            if (line_end == stop) {
                carry_.append(start, piece);
                begin_ = end_;
                continue;
            }
            skip_lf_ = *line_end == '\r';
            begin_ += piece + 1;
            ++line_number_;
            if (carry_.empty()) {
                line = {start, piece};
            } else {
                carry_.append(start, piece);
                line = carry_;
            }
            return true;
        }
    }

    long line_number() const { return line_number_; }

private:
    static UniqueFd open_for_reading(const std::string& path) {
        if (path.find('\0') != std::string::npos) {
            throw GenerationError(ErrorKind::file_error);
        }
        // Non-blocking, so that a FIFO opens without waiting for a writer and a device that
        // has nothing to give fails instead of freezing the caller.
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status {};
        if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 ||
            !(S_ISREG(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))) {
            throw GenerationError(ErrorKind::file_error);
        }
        return fd;
    }

    // Adds what the next read gives to the buffer; false at the end of the file.
    bool fill() {
        if (at_end_) {
            return false;
        }
        if (begin_ == end_) {
            begin_ = end_ = 0;
        }
        for (;;) {
            const auto got = ::read(fd_.get(), buffer_.get() + end_, chunk_size - end_);
            if (got > 0) {
                end_ += static_cast<std::size_t>(got);
                return true;
            }
            if (got == 0) {
                at_end_ = true;
                return false;
            }
            if (errno != EINTR) {
                throw GenerationError(ErrorKind::file_error, line_number_ + 1);
            }
        }
    }

    // Editors add the UTF-8 mark invisibly; kept, it would stand before the first name.
    void skip_byte_order_mark() {
        while (end_ < 3 && fill()) {
        }
        if (std::string_view(buffer_.get(), end_).starts_with("\xEF\xBB\xBF")) {
            begin_ = 3;
        }
    }

    std::unique_ptr<char[]> buffer_;
    UniqueFd fd_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string carry_;
    bool skip_lf_ = false;
    bool at_end_ = false;
    long line_number_ = 0;
};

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
    return at == std::string_view::npos ? 0 : static_cast<std::int16_t>(at + 1);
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
    constexpr long most_kept = 32766;
    const auto column = static_cast<std::size_t>(type.iColumn - 1);
    LineReader file(path);
    long kept = 0;
    std::string_view line;
    while (file.next_line(line)) {
        try {
            const auto fields = split_line(line);
            const auto selected = fields.counts[column];
            if (keep(selected)) {
                if (kept == most_kept) {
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
