#include "frmcity.hpp"

#include "widget_test_support.hpp"

#include "random_source.hpp"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>

using burg::test_support::control;

namespace {

const QSize pictureSize(185, 86);

// The artwork drawn straight from its SVG at a number of device pixels.
QImage artworkAt(const QSize& pixels) {
    QImageReader reader(QStringLiteral(":/artwork/city.svg"));
    reader.setScaledSize(pixels);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QSize devicePixels(qreal ratio) {
    return (QSizeF(pictureSize) * ratio).toSize();
}

} // namespace

// The window on the screen it starts on, which each run of this test chooses (ctest runs it at
// several scale factors and on screens smaller than the window): where it opens, and how its
// picture is drawn.
class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictureAtDeviceRatio();
    void pictureFollowsScreen();
    void placement();

private:
    void checkPicture(qreal ratio);

    std::unique_ptr<frmCity> m_window;
    std::optional<burg::ScopedRandomSource> m_randomSource;
};

void TestScreens::init() {
    m_randomSource.emplace([] { return 0u; });
    m_window = std::make_unique<frmCity>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestScreens::cleanup() {
    m_window.reset();
    m_randomSource.reset();
}

void TestScreens::checkPicture(qreal ratio) {
    auto* picture = control<QLabel>(m_window.get(), "CityPicture");
    const QPixmap shown = picture->pixmap();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QImage expected = artworkAt(devicePixels(ratio));
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown.toImage().convertToFormat(expected.format()), expected);
    // Where the frame's inside starts on a whole device pixel, what the window paints there is
    // the artwork itself, not a resampling of it.
    const qreal inside = picture->frameWidth() * ratio;
    if (inside == std::floor(inside) && shown.deviceIndependentSize() == QSizeF(pictureSize)) {
        const QImage painted = picture->grab().toImage().convertToFormat(expected.format());
        QCOMPARE(painted.copy(QRect(QPoint(int(inside), int(inside)), expected.size())), expected);
    }
}

void TestScreens::pictureAtDeviceRatio() {
    const qreal ratio =
        qEnvironmentVariable("TEST_DEVICE_PIXEL_RATIO", QStringLiteral("1")).toDouble();
    QCOMPARE(m_window->devicePixelRatioF(), ratio);
    checkPicture(ratio);
}

void TestScreens::pictureFollowsScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio()) {
        QSKIP("needs a second screen of another density");
    }
    m_window->windowHandle()->setScreen(screens[1]);
    QTRY_COMPARE(m_window->devicePixelRatioF(), screens[1]->devicePixelRatio());
    checkPicture(screens[1]->devicePixelRatio());
    m_window->windowHandle()->setScreen(screens[0]);
    QTRY_COMPARE(m_window->devicePixelRatioF(), screens[0]->devicePixelRatio());
    checkPicture(screens[0]->devicePixelRatio());
}

void TestScreens::placement() {
    const QRect whole = m_window->screen()->geometry();
    const QRect available = m_window->screen()->availableGeometry();
    const QRect outer = m_window->frameGeometry();
    qInfo("screen %d,%d %dx%d, window at %d,%d", whole.x(), whole.y(), whole.width(),
          whole.height(), outer.x(), outer.y());
    // The title bar, the only way to move the window, starts on the screen.
    QVERIFY(available.contains(outer.topLeft()));
    // Centred on every axis along which the window fits.
    if (outer.width() <= whole.width()) {
        QCOMPARE(outer.x(), whole.x() + (whole.width() - outer.width()) / 2);
    }
    if (outer.height() <= whole.height()) {
        QCOMPARE(outer.y(), whole.y() + (whole.height() - outer.height()) / 2);
    }
    // The run names where a window too large for its screen must start.
    const QStringList expected = qEnvironmentVariable("TEST_EXPECTED_TOP_LEFT").split(u',');
    if (expected.size() == 2) {
        QCOMPARE(outer.topLeft(), QPoint(expected[0].toInt(), expected[1].toInt()));
    }
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
