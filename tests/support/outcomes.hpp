#pragma once

#include "generation_error.hpp"

#include <optional>
#include <utility>

namespace burg::test_support {

// The kind and line of the failure of f, or nothing when it succeeds.
template <typename F>
std::optional<std::pair<ErrorKind, long>> failure_of(F&& f) {
    try {
        f();
    } catch (const GenerationError& error) {
        return std::pair{error.kind(), error.line()};
    }
    return std::nullopt;
}

} // namespace burg::test_support
