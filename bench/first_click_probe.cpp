// The clicks of one fresh process on a large file, for the window benchmark: starts the window
// offscreen as the program does, clicks Generate for a capitol on the file as many times as it is
// told, and prints each click's time in seconds, from the click until the window has painted.
//
// usage: first_click_probe FILE CLICKS
#include "frmcity.hpp"
#include "lowmemory.hpp"
#include "probe_window.hpp"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iostream>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: first_click_probe FILE CLICKS\n";
        return 2;
    }
    keepOneDrawingThread();
    frmCity window;
    bool failed = false;
    if (!showForProbe(window, failed)) {
        return 1;
    }
    window.findChild<QComboBox*>(QStringLiteral("LocationType"))->setCurrentIndex(5);
    window.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(arguments[1]);
    auto* generate = window.findChild<QPushButton*>(QStringLiteral("Generate"));
    for (int click = arguments[2].toInt(); click > 0 && !failed; --click) {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(generate, Qt::LeftButton);
        // Painted as the screen would show it, which lays out what the view shows.
        window.repaint();
        std::cout << static_cast<double>(timer.nsecsElapsed()) / 1e9 << '\n';
    }
    return failed ? 1 : 0;
}
