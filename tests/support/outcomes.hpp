#pragma once

#include "generation_error.hpp"

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace burg::test_support {

// How a call failed: the kind and the line of its GenerationError.
using Failure = std::pair<ErrorKind, long>;

// What a call gives, or how it failed.
template <typename T>
using Outcome = std::variant<T, Failure>;

// The failure of f, or nothing when it succeeds.
template <typename F>
std::optional<Failure> failure_of(F&& f) {
    try {
        f();
    } catch (const GenerationError& error) {
        return Failure{error.kind(), error.line()};
    }
    return std::nullopt;
}

// What f returns, or its failure.
template <typename F>
Outcome<std::invoke_result_t<F>> outcome_of(F&& f) {
    try {
        return f();
    } catch (const GenerationError& error) {
        return Failure{error.kind(), error.line()};
    }
}

} // namespace burg::test_support
