/*
 * Opens a file, refills the buffer that next_line consumes and finds line ends in it. Construction
 * checks the descriptor, then reads far enough to drop a leading UTF-8 mark. Later, next_line
 * calls fill whenever begin_ has caught up with end_.
 */
#include "line_reader.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace burg {

namespace {

constexpr std::size_t chunk_size = 64 * 1024;

} // namespace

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
            // Bit i stands for byte i, so the lowest set bit is the earliest end: "ab\r\n" sets
            // bits 2 and 3 and gives p + 2.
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

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

LineReader::LineReader(const std::string& path, std::size_t longest_line)
    : buffer_(new char[chunk_size])
    , fd_(open_for_reading(path))
    , longest_line_(longest_line) {
    skip_byte_order_mark();
}

UniqueFd LineReader::open_for_reading(const std::string& path) {
    // c_str() would end at the NUL and open a different, shorter path.
    if (path.find('\0') != std::string::npos) {
        throw GenerationError(ErrorKind::file_error);
    }
    // Non-blocking, so that a FIFO opens without waiting for a writer and a device that has
    // nothing to give fails instead of freezing the caller.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 ||
        !(S_ISREG(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))) {
        throw GenerationError(ErrorKind::file_error);
    }
    return fd;
}

bool LineReader::fill() {
    if (at_end_) {
        return false;
    }
    // Without this rewind a full buffer would ask read for zero bytes, and the 0 it returns would
    // pass for the end of the file.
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
        // An interrupted read is tried again; any other error, EAGAIN included, is reported at the
        // line being read.
        if (errno != EINTR) {
            throw GenerationError(ErrorKind::file_error, line_number_ + 1);
        }
    }
}

void LineReader::skip_byte_order_mark() {
    // One read may give fewer than three bytes, so reading goes on until the mark can be judged or
    // the file ends.
    while (end_ < 3 && fill()) {
    }
    if (std::string_view(buffer_.get(), end_).starts_with("\xEF\xBB\xBF")) {
        begin_ = 3;
    }
}

} // namespace burg
