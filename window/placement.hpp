#pragma once

#include <QPoint>
#include <QRect>

// A window larger than its screen would start with its title bar, the only way to move it, off
// the screen: its top-left corner stays on the area that panels leave free.
QPoint onAvailableArea(const QPoint& topLeft, const QRect& available);
