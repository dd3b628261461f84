#pragma once

#include <string_view>

namespace burg {

// An ASCII letter in lower case; every other byte as it is.
inline char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// ASCII letters folded to lower case, then the exact bytes.
bool name_less(std::string_view a, std::string_view b);

// Name with ASCII letters folded to lower case, then the name's exact bytes, then the grades
// as bytes. The name ends at its tab, so "Inn" stands before "Inn of the Rose".
bool entry_less(std::string_view a, std::string_view b);

} // namespace burg
