#pragma once

#include "generation_error.hpp"
#include "printers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>
#include <variant>

namespace burg::test_support {

// How a call failed: the kind and the line of its GenerationError.
using Failure = std::pair<ErrorKind, long>;

// What a call gives, or how it failed. A type of its own rather than a name for the variant, so
// that a failing check prints it as below.
template <typename T>
struct Outcome : std::variant<T, Failure> {
    using std::variant<T, Failure>::variant;
};

template <typename T>
void PrintTo(const Outcome<T>& outcome, std::ostream* os) {
    if (const auto* value = std::get_if<T>(&outcome)) {
        *os << "the value " << testing::PrintToString(*value);
    } else {
        *os << "the failure " << testing::PrintToString(std::get<Failure>(outcome));
    }
}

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
