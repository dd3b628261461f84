#include "textfit.hpp"

#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

// The size search over a check that says at which sizes everything fits, and the ink and area
// that the check is made of, without drawing a control.
class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void largestFittingSize_data();
    void largestFittingSize();
    void triesEachSizeOnce();
    void inkBetweenDrawings();
    void areaAroundALineThatFits();
    void textAreaIsWhatASolidFloodFills_data();
    void textAreaIsWhatASolidFloodFills();
};

void TestTextFit::largestFittingSize_data() {
    QTest::addColumn<double>("largest");
    QTest::addColumn<QList<double>>("fitting");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("the largest fits") << 11.0 << QList<double>{11, 10, 9} << std::optional(11.0);
    QTest::newRow("a quarter point below")
        << 11.0 << QList<double>{10.75, 10.5} << std::optional(10.75);
    // The area may grow again below a size that does not fit (Adwaita's file box).
    QTest::newRow("not only where a halving would look")
        << 16.0 << QList<double>{13.25, 9} << std::optional(13.25);
    QTest::newRow("from a desktop size off the whole points")
        << 13.75 << QList<double>{12.5} << std::optional(12.5);
    QTest::newRow("down to the smallest") << 11.0 << QList<double>{8.25} << std::optional(8.25);
    QTest::newRow("nothing from the smallest up")
        << 11.0 << QList<double>{8, 5.5} << std::optional<double>();
    QTest::newRow("a desktop smaller than the smallest")
        << 7.0 << QList<double>{7} << std::optional<double>();
}

void TestTextFit::largestFittingSize() {
    QFETCH(double, largest);
    QFETCH(QList<double>, fitting);
    QFETCH(std::optional<double>, expected);
    const auto found = ::largestFittingSize(
        largest, smallestReadablePoints, [&](double points) { return fitting.contains(points); });
    QCOMPARE(found, expected);
}

void TestTextFit::triesEachSizeOnce() {
    QList<double> tried;
    ::largestFittingSize(10, 8.25, [&](double points) {
        tried << points;
        return false;
    });
    QCOMPARE(tried, (QList<double>{10, 9.75, 9.5, 9.25, 9, 8.75, 8.5, 8.25}));
}

void TestTextFit::inkBetweenDrawings() {
    QImage bare(20, 10, QImage::Format_ARGB32_Premultiplied);
    bare.fill(Qt::white);
    QCOMPARE(inkBetween(bare, bare), QRect());
    QImage drawn = bare;
    drawn.setPixel(3, 2, qRgb(0, 0, 0));
    drawn.setPixel(17, 8, qRgb(200, 200, 200));
    QCOMPARE(inkBetween(drawn, bare), QRect(QPoint(3, 2), QPoint(17, 8)));
    // Drawings that cannot be compared show no ink rather than a wrong one.
    QCOMPARE(inkBetween(drawn, QImage(10, 10, QImage::Format_ARGB32_Premultiplied)), QRect());
}

void TestTextFit::areaAroundALineThatFits() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QString text = QStringLiteral("Town (~75 locations)");
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.ascent() + metrics.descent();
    // An area taller than the line: text drawn there is not cut to it, and a glyph may reach a
    // pixel past either side.
    const QRectF tall(5, 2, 200, lineHeight + 4);
    const TextPlace spacious = placeInArea(tall, 1, font, text, false);
    QCOMPARE(spacious.area, tall.adjusted(-1, 0, 1, 0));
    QCOMPARE(spacious.ink.left(), tall.left() + metrics.tightBoundingRect(text).left());
    QVERIFY(spacious.ink.top() >= tall.top() && spacious.ink.bottom() <= tall.bottom());
    // An area lower than the line: the text is cut to it.
    const QRectF low(5, 2, 200, lineHeight - 2);
    QCOMPARE(placeInArea(low, 1, font, text, false).area, low);
    // Centred: as much space on either side of the line.
    const TextPlace centred = placeInArea(tall, 1, font, text, true);
    const qreal advance = metrics.horizontalAdvance(text);
    QCOMPARE(centred.ink.left() - metrics.tightBoundingRect(text).left() - tall.left(),
             (tall.width() - advance) / 2);
}

namespace {

// The control drawn as it shows, in its own coordinates.
QImage drawn(QWidget* control) {
    QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    control->render(&image);
    return image;
}

// Where a line of full blocks three times the control's height paints: every pixel of it is ink,
// so its ink is the area that the style lets a text paint.
template <typename SetText>
QRect solidFloodArea(QWidget* control, const SetText& setText) {
    const QFont kept = control->font();
    QFont flood = kept;
    flood.setPixelSize(control->height() * 3);
    control->setFont(flood);
    setText(QString());
    const QImage bare = drawn(control);
    setText(QString(2 * control->width() / control->height() + 2, QChar(0x2588)));
    const QImage flooded = drawn(control);
    control->setFont(kept);
    return inkBetween(flooded, bare);
}

} // namespace

void TestTextFit::textAreaIsWhatASolidFloodFills_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<QSize>("listSize");
    // Qt's styles and adwaita-qt's; a face with the block and one without it; the window's
    // sizes and taller ones.
    for (const char* style : {"Fusion", "Windows", "Adwaita"}) {
        for (const char* family : {"DejaVu Sans", "Noto Sans"}) {
            QTest::addRow("%s, %s, the window's", style, family)
                << QString::fromLatin1(style) << QString::fromLatin1(family) << QSize(23, 21)
                << QSize(160, 21);
            QTest::addRow("%s, %s, taller", style, family)
                << QString::fromLatin1(style) << QString::fromLatin1(family) << QSize(75, 34)
                << QSize(120, 34);
        }
    }
}

void TestTextFit::textAreaIsWhatASolidFloodFills() {
    QFETCH(QString, style);
    QFETCH(QString, family);
    QFETCH(QSize, buttonSize);
    QFETCH(QSize, listSize);
    const std::unique_ptr<QStyle> chosen(QStyleFactory::create(style));
    QVERIFY2(chosen != nullptr, qPrintable(style + " is not installed"));
    const QFont face(family, 10);
    QVERIFY2(QFontInfo(face).family() == family, qPrintable(family + " is not installed"));

    QPushButton button(QStringLiteral("..."));
    QComboBox list;
    list.addItems({QStringLiteral("Town (~75 locations)"), QStringLiteral("Capitol")});
    for (QWidget* control : std::initializer_list<QWidget*>{&button, &list}) {
        control->setStyle(chosen.get());
        control->setFont(face);
    }
    button.resize(buttonSize);
    list.resize(listSize);
    // The measurements leave the controls as they were.
    const auto measuredButton = measureTextArea(&button);
    const auto measuredList = measureTextArea(&list);
    QCOMPARE(button.text(), QStringLiteral("..."));
    QCOMPARE(list.itemText(0), QStringLiteral("Town (~75 locations)"));
    QCOMPARE(button.font(), face);
    QCOMPARE(list.font(), face);
    QVERIFY(measuredButton && measuredList);
    QCOMPARE(measuredButton->toRect(),
             solidFloodArea(&button, [&](const QString& text) { button.setText(text); }));
    QCOMPARE(measuredList->toRect(),
             solidFloodArea(&list, [&](const QString& text) { list.setItemText(0, text); }));
}

QTEST_MAIN(TestTextFit)
#include "test_textfit.moc"
