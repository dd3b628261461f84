/*
 * Composes a failure's message once, at construction, from its kind's name and any line number.
 */
#include "generation_error.hpp"

#include <string>

namespace burg {

std::string_view kind_name(ErrorKind kind) noexcept {
    switch (kind) {
    case ErrorKind::file_error:
        return "file error";
    case ErrorKind::type_mismatch:
        return "type mismatch";
    case ErrorKind::overflow:
        return "overflow";
    case ErrorKind::index_out_of_range:
        return "index out of range";
    case ErrorKind::out_of_memory:
        return "out of memory";
    }
    // The switch has no default label, so a compiler can warn of a kind left out.
    return {};
}

namespace {

std::string describe(ErrorKind kind, long line) {
    std::string text(kind_name(kind));
    if (line > 0) {
        text += " at line " + std::to_string(line);
    }
    return text;
}

} // namespace

GenerationError::GenerationError(ErrorKind kind, long line)
    : std::runtime_error(describe(kind, line))
    , kind_(kind)
    , line_(line) {}

} // namespace burg
