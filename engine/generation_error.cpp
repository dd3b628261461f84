/*
 * Builds the text that what() returns from an error's kind and line, while both also stay readable
 * as values.
 */
#include "generation_error.hpp"

#include <string>

namespace burg {

namespace {

std::string describe(ErrorKind kind, long line) {
    std::string text;
    switch (kind) {
    case ErrorKind::file_error:
        text = "file error";
        break;
    case ErrorKind::type_mismatch:
        text = "type mismatch";
        break;
    case ErrorKind::overflow:
        text = "overflow";
        break;
    case ErrorKind::index_out_of_range:
        text = "index out of range";
        break;
    case ErrorKind::out_of_memory:
        text = "out of memory";
        break;
    }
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
