#include "pictures.hpp"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QSvgRenderer>

#include <utility>

namespace {

// The artwork in that many device pixels. The renderer is Qt SVG's own, linked in rather than
// reached as an image plugin: looking the plugins up and loading one cost more at start-up than
// drawing, and one renderer reads its SVG once for all the sizes drawn.
QPixmap rendered(QSvgRenderer& artwork, const QSize& pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    artwork.render(&painter);
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QIcon castleIcon() {
    QSvgRenderer artwork(QStringLiteral(":/artwork/castle.svg"));
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        icon.addPixmap(rendered(artwork, QSize(side, side)));
    }
    return icon;
}

QPixmap cityPicture(qreal ratio) {
    QSvgRenderer artwork(QStringLiteral(":/artwork/city.svg"));
    QPixmap picture = rendered(artwork, (QSizeF(artwork.defaultSize()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    return picture;
}
