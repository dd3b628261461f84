#pragma once

#include <stdexcept>
#include <string_view>

namespace burg {

enum class ErrorKind { file_error, type_mismatch, overflow, index_out_of_range, out_of_memory };

// The kind's name, as a failure's message gives it: "type mismatch". Empty for a value that is
// none of the kinds.
std::string_view kind_name(ErrorKind kind) noexcept;

// The one failure of a generation. Callers treat every kind alike; the kind and the line
// (1-based, 0 when the failure does not come from a line) are there for tests.
class GenerationError : public std::runtime_error {
public:
    explicit GenerationError(ErrorKind kind, long line = 0);

    ErrorKind kind() const noexcept { return kind_; }
    long line() const noexcept { return line_; }

private:
    ErrorKind kind_;
    long line_;
};

} // namespace burg
