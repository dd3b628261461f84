#pragma once

#include "generation_error.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace burg {

// The first CR or LF from p on, or stop if there is none before it.
const char* find_line_end(const char* p, const char* stop);

// Owns an open file descriptor, so that every way out of the reader closes it.
class UniqueFd {
public:
    explicit UniqueFd(int fd)
        : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Streams a file line by line through one fixed buffer, knowing nothing of what the lines hold.
// A line ends at CR LF, a lone CR or a lone LF; only a line that spans two reads is copied.
// Fails with a file error when the file cannot be opened as a regular file or device, or a
// read fails, and with an overflow for a line longer than longest_line bytes.
class LineReader {
public:
    LineReader(const std::string& path, std::size_t longest_line);

    // The next line without its end, valid until the next call; false at the end of the file.
    // Defined in this header, so that it is inlined into the caller's loop over the lines.
    bool next_line(std::string_view& line);

    // How many lines next_line has given so far.
    long line_number() const { return line_number_; }

private:
    static UniqueFd open_for_reading(const std::string& path);
    // Adds what the next read gives to the buffer; false at the end of the file.
    bool fill();
    // Editors add the UTF-8 mark invisibly; kept, it would stand before the first name.
    void skip_byte_order_mark();

    std::unique_ptr<char[]> buffer_;
    UniqueFd fd_;
    std::size_t longest_line_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string carry_;
    bool skip_lf_ = false;
    bool at_end_ = false;
    long line_number_ = 0;
};

inline bool LineReader::next_line(std::string_view& line) {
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
        if (carry_.size() + piece > longest_line_) {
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

} // namespace burg
