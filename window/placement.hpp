#pragma once

#include <QPoint>
#include <QSize>

class QScreen;

// Where a window of this outer size, its frame included, goes to sit centred on the screen,
// rounded down. A window larger than its screen would start with its title bar, the only way to
// move it, off the screen: its top-left corner stays on the area that panels leave free.
QPoint centredOn(const QScreen& screen, const QSize& outer);
