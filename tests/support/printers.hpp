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

inline void PrintTo(ErrorKind kind, std::ostream* os) {
    switch (kind) {
    case ErrorKind::file_error:
        *os << "file_error";
        return;
    case ErrorKind::type_mismatch:
        *os << "type_mismatch";
        return;
    case ErrorKind::overflow:
        *os << "overflow";
        return;
    case ErrorKind::index_out_of_range:
        *os << "index_out_of_range";
        return;
    case ErrorKind::out_of_memory:
        *os << "out_of_memory";
        return;
    }
    *os << "ErrorKind(" << static_cast<int>(kind) << ")";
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
