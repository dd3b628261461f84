#pragma once

#include <cstddef>

// The generation file's limits, in one place: the reader fails a file that passes them, and
// whatever is sized to the largest file a run can read (the longest report) is sized from them.

namespace burg {

// Longest line, in bytes, that a generation file may hold; line ends do not count.
inline constexpr std::size_t max_line_length = 32767;

// The most records one read pass keeps: the pass counts them in 16 bits, and keeping a
// 32,767th fails it with an overflow.
inline constexpr long max_kept_records = 32766;

} // namespace burg
