#include "pictures.hpp"

#include <QImageReader>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace {

// Artwork drawn from its SVG at the given number of device pixels: a rendering scaled up or
// down afterwards blurs.
QPixmap renderArtwork(const QString& path, const QSize& pixels) {
    QImageReader reader(path);
    reader.setScaledSize(pixels);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon castleIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        icon.addPixmap(renderArtwork(QStringLiteral(":/artwork/castle.svg"), QSize(side, side)));
    }
    return icon;
}

QPixmap cityPicture(qreal ratio) {
    const QString path = QStringLiteral(":/artwork/city.svg");
    QPixmap picture = renderArtwork(path, (QSizeF(QImageReader(path).size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    return picture;
}
