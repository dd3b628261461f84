/*
 * Finds a size by key; substr(0, 4) accepts shorter texts, which match none and give Wayside.
 */
#include "settlement.hpp"

namespace burg {

const SettlementType& f_get_settlement_type(std::string_view text) {
    const auto key = text.substr(0, 4);
    for (const auto& type : settlement_types) {
        if (type.szKey == key) {
            return type;
        }
    }
    return settlement_types.front();
}

} // namespace burg
