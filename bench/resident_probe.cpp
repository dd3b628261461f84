// Resident memory of the window after its runs, for the window benchmark: starts the window
// offscreen as the program does, generates a wayside on each file named on the command line in
// turn, then a capitol on the shipped file, and prints its resident memory and its address space
// in KiB. Given --capitols=N and a file, it generates N capitols on that file instead.
#include "frmcity.hpp"
#include "lowmemory.hpp"
#include "probe_window.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// A size from /proc/self/status, such as "VmRSS:", in KiB.
long statusKiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            return std::stol(line.substr(field.size()));
        }
    }
    return -1;
}

void generate(frmCity& window, int type, const QString& path) {
    window.findChild<QComboBox*>(QStringLiteral("LocationType"))->setCurrentIndex(type);
    window.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(path);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Generate")), Qt::LeftButton);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepOneDrawingThread();
    frmCity window;
    bool failed = false;
    if (!showForProbe(window, failed)) {
        return 1;
    }
    QStringList arguments = QApplication::arguments().mid(1);
    if (!arguments.isEmpty() && arguments.front().startsWith(QStringLiteral("--capitols="))) {
        const int times = arguments.takeFirst().sliced(11).toInt();
        for (int i = 0; i < times; ++i) {
            generate(window, 5, arguments.value(0));
        }
    } else {
        for (const QString& path : arguments) {
            generate(window, 0, path);
        }
        generate(window, 5, QStringLiteral(SHIPPED_FILE));
    }
    // Drawn, as the screen would show it.
    window.grab();
    if (failed) {
        return 1;
    }
    std::cout << statusKiB("VmRSS:") << ' ' << statusKiB("VmSize:") << '\n';
    return 0;
}
