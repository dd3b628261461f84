#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace burg {

// ASCII letters folded to lower case, then the exact bytes.
bool name_less(std::string_view a, std::string_view b);

// Name with ASCII letters folded to lower case, then the name's exact bytes, then the grades
// as bytes. The name ends at its tab, so "Inn" stands before "Inn of the Rose".
bool entry_less(std::string_view a, std::string_view b);

// The place of each of the distinct names in name_less order, by its index.
std::vector<std::uint32_t> rank_names(const std::vector<std::string_view>& names);

} // namespace burg
