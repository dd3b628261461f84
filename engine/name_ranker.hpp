#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace burg {

// The place of each of the distinct names in name_less order, by its index.
std::vector<std::uint32_t> rank_names(const std::vector<std::string_view>& names);

} // namespace burg
