#include "placement.hpp"

#include <algorithm>

QPoint onAvailableArea(const QPoint& topLeft, const QRect& available) {
    return {std::clamp(topLeft.x(), available.left(), available.right()),
            std::clamp(topLeft.y(), available.top(), available.bottom())};
}
