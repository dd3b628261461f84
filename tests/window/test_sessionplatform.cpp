/*
 * Checks, as a table of sessions, when platformForSession picks a platform list and when it
 * answers with an empty one. Each row gives the four inputs and the expected answer, and Qt Test
 * runs the comparison once per row.
 */
#include "sessionplatform.hpp"

#include <QTest>

class TestSessionPlatform : public QObject {
    Q_OBJECT

private slots:
    void platformForSession_data();
    void platformForSession();
};

void TestSessionPlatform::platformForSession_data() {
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("currentDesktop");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("chosen");

    // Qt reads such a list in order: xcb first, wayland if xcb cannot start.
    const QByteArray xwayland = "xcb;wayland";
    QTest::newRow("GNOME on Wayland") << QByteArray() << QByteArray("wayland")
                                      << QByteArray("GNOME") << QByteArray(":0") << xwayland;
    QTest::newRow("Ubuntu's GNOME") << QByteArray() << QByteArray("wayland")
                                    << QByteArray("ubuntu:GNOME") << QByteArray(":0") << xwayland;
    // The desktop is a colon-separated list in which GNOME may stand at any place, here the
    // second.
    QTest::newRow("GNOME Classic")
        << QByteArray() << QByteArray("wayland") << QByteArray("GNOME-Classic:GNOME")
        << QByteArray(":1") << xwayland;
    QTest::newRow("any case") << QByteArray() << QByteArray("wayland") << QByteArray("gnome")
                              << QByteArray(":0") << xwayland;
    // Differs from the first row only in the requested platform; the empty answer means nothing is
    // chosen over it.
    QTest::newRow("the user's platform wins")
        << QByteArray("wayland") << QByteArray("wayland") << QByteArray("GNOME") << QByteArray(":0")
        << QByteArray();
    QTest::newRow("no XWayland") << QByteArray() << QByteArray("wayland") << QByteArray("GNOME")
                                 << QByteArray() << QByteArray();
    QTest::newRow("GNOME on X11") << QByteArray() << QByteArray("x11") << QByteArray("GNOME")
                                  << QByteArray(":0") << QByteArray();
    QTest::newRow("Plasma on Wayland") << QByteArray() << QByteArray("wayland") << QByteArray("KDE")
                                       << QByteArray(":1") << QByteArray();
    // A list entry has to match whole: GNOME-Flashback alone does not count, while
    // GNOME-Classic:GNOME above does through its second entry.
    QTest::newRow("a name that only begins with GNOME")
        << QByteArray() << QByteArray("wayland") << QByteArray("GNOME-Flashback")
        << QByteArray(":0") << QByteArray();
    QTest::newRow("no session") << QByteArray() << QByteArray() << QByteArray() << QByteArray(":0")
                                << QByteArray();
}

void TestSessionPlatform::platformForSession() {
    QFETCH(QByteArray, requested);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, currentDesktop);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, chosen);
    // The leading :: reaches the free function; without it the name would find this slot, which
    // takes no arguments.
    QCOMPARE(::platformForSession({requested, sessionType, currentDesktop, display}), chosen);
}

QTEST_MAIN(TestSessionPlatform)
#include "test_sessionplatform.moc"
