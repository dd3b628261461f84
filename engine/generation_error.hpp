#pragma once

#include <stdexcept>

namespace burg {

enum class error_kind { file_error, type_mismatch, overflow, index_out_of_range, out_of_memory };

// The one failure of a generation. Callers treat every kind alike; the kind and the line
// (1-based, 0 when the failure does not come from a line) are there for tests.
class GenerationError : public std::runtime_error {
public:
    explicit GenerationError(error_kind kind, long line = 0);

    error_kind kind() const noexcept { return kind_; }
    long line() const noexcept { return line_; }

private:
    error_kind kind_;
    long line_;
};

} // namespace burg
