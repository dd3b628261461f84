#pragma once

#include <QIcon>
#include <QPixmap>

// The artwork is drawn from its SVG at the screen's density: a rendering scaled up or down
// afterwards blurs.

// The designed 48 x 48 image beside the common sizes, each rendered at its own size: X11 offers
// the window manager only the sizes an icon holds.
QIcon castleIcon();

// The picture at its designed 185 x 86 units, in as many device pixels as the screen has there.
QPixmap cityPicture(qreal ratio);
