#include "dialogs.hpp"
#include "fontmessages.hpp"
#include "frmcity.hpp"
#include "lowmemory.hpp"
#include "sessionplatform.hpp"
#include "startupmessages.hpp"
#include "startupruntime.hpp"

#include <QApplication>
#include <QByteArray>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// With no session bus named, D-Bus on an X display starts a bus of its own (X11 autolaunch),
// which outlives the program and records itself under the home. A user bus in the runtime folder
// is left for the libraries to find themselves, since that is the desktop's own bus; without one
// the program goes without a bus: an address of a kind no library can open makes them all give
// up at once.
void refuseAutolaunchedBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat socket {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &socket) == 0 &&
        S_ISSOCK(socket.st_mode) && socket.st_uid == ::getuid()) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

int tooLittleMemory() {
    std::fputs("burgmaker: not enough memory to show the window\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    keepAddressSpaceSmall();
    refuseAutolaunchedBus();
    // The desktop file name is the installed entry's id: under Wayland it is the app id by which
    // the shell finds the entry's name and icon; under X11 the entry names the class instead.
    // No display name is set, since Qt would append it to the window title.
    QApplication::setApplicationName(QStringLiteral("Burgmaker"));
    QApplication::setApplicationVersion(QStringLiteral(BURGMAKER_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Quennbrook Software"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quennbrook.Burgmaker"));
    setUpFileDialogs();
    SessionPlatform platform;
    StartupRuntimeFolder runtimeFolder;
    StartupMessages startupMessages([&runtimeFolder] { runtimeFolder.end(); });
    QApplication app(argc, argv);
    startupMessages.end();
    platform.end();
    runtimeFolder.end();
    keepFontMessagesQuiet();
    // Before the drawing thread: the application's end would wait for good for a thread that
    // could not start.
    if (!hasRoomToBuild()) {
        return tooLittleMemory();
    }
    keepOneDrawingThread();
    frmCity window;
    if (!hasRoomToDraw(window)) {
        return tooLittleMemory();
    }
    window.show();
    return QApplication::exec();
}
