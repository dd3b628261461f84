#include "frmcity.hpp"
#include "lowmemory.hpp"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The desktop file name is the installed entry's id: under Wayland it is the app id by which
    // the shell finds the entry's name and icon; under X11 the entry names the class instead.
    // No display name is set, since Qt would append it to the window title.
    QApplication::setApplicationName(QStringLiteral("Burgmaker"));
    QApplication::setApplicationVersion(QStringLiteral(BURGMAKER_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Quennbrook Software"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quennbrook.Burgmaker"));
    QApplication app(argc, argv);
    keepOneDrawingThread();
    frmCity window;
    window.show();
    return QApplication::exec();
}
