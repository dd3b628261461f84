#pragma once

#include "generation_error.hpp"
#include "generation_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>

// How a failing GoogleTest check shows the engine's values: by their names and fields rather than
// as the bytes of an object. GoogleTest finds each PrintTo beside the type it prints.
namespace burg {

// By the name its failure's message gives it, or by its value when it is none of the kinds.
inline void PrintTo(ErrorKind kind, std::ostream* os) {
    const auto name = kind_name(kind);
    if (name.empty()) {
        *os << "ErrorKind(" << static_cast<int>(kind) << ")";
    } else {
        *os << name;
    }
}

// A test_support::Failure: the kind, and the line when it comes from one.
inline void PrintTo(const std::pair<ErrorKind, long>& failure, std::ostream* os) {
    PrintTo(failure.first, os);
    if (failure.second == 0) {
        *os << " (no line)";
    } else {
        *os << " on line " << failure.second;
    }
}

// As a test writes one: {"name", wayside, hamlet, village, town, city, capitol}.
inline void PrintTo(const LocationRecord& record, std::ostream* os) {
    *os << '{' << testing::PrintToString(record.szName);
    for (const std::int16_t count : {record.iWayside, record.iHamlet, record.iVillage, record.iTown,
                                     record.iCity, record.iCapitol}) {
        *os << ", " << count;
    }
    *os << '}';
}

} // namespace burg
