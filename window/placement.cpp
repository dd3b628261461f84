/*
 * Centres a window on the whole screen, then clamps its corner into the available area.
 */
#include "placement.hpp"

#include <QRect>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

QPoint onAvailableArea(const QPoint& topLeft, const QRect& available) {
    return {std::clamp(topLeft.x(), available.left(), available.right()),
            std::clamp(topLeft.y(), available.top(), available.bottom())};
}

} // namespace

QPoint centredOn(const QScreen& screen, const QSize& outer) {
    const QRect whole = screen.geometry();
    // Floor rounds down below zero too: a window 5 wider than its screen starts at -3, where
    // integer division would give -2.
    const QPoint centred(
        whole.x() + static_cast<int>(std::floor((whole.width() - outer.width()) / 2.0)),
        whole.y() + static_cast<int>(std::floor((whole.height() - outer.height()) / 2.0)));
    return onAvailableArea(centred, screen.availableGeometry());
}
