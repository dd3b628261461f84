#include "engine/generation_error.hpp"

#include <string>

namespace burg {

namespace {

std::string describe(error_kind kind, long line) {
    std::string text;
    switch (kind) {
    case error_kind::file_error:
        text = "file error";
        break;
    case error_kind::type_mismatch:
        text = "type mismatch";
        break;
    case error_kind::overflow:
        text = "overflow";
        break;
    case error_kind::index_out_of_range:
        text = "index out of range";
        break;
    case error_kind::out_of_memory:
        text = "out of memory";
        break;
    }
    if (line > 0) {
        text += " at line " + std::to_string(line);
    }
    return text;
}

} // namespace

GenerationError::GenerationError(error_kind kind, long line)
    : std::runtime_error(describe(kind, line))
    , kind_(kind)
    , line_(line) {}

} // namespace burg
