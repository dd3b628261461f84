/*
 * Chooses from four environment variables whether Qt tries X11 before Wayland; the constructor
 * writes that choice to the environment and m_set records it, so that end() undoes only what was
 * written.
 */
#include "sessionplatform.hpp"

#include <QByteArrayList>
#include <QtGlobal>

#include <algorithm>

QByteArray platformForSession(const SessionVariables& session) {
    // With DISPLAY empty there is no X server for xcb to reach, XWayland's included.
    if (!session.requestedPlatform.isEmpty() || session.sessionType != "wayland" ||
        session.display.isEmpty()) {
        return {};
    }
    // GNOME names itself last in its variants' lists: "ubuntu:GNOME", "GNOME-Classic:GNOME".
    const QByteArrayList desktops = session.currentDesktop.split(':');
    // Whole entries are compared: "ubuntu:GNOME" matches by its second, "GNOME-Classic" alone does
    // not.
    const bool gnome = std::any_of(desktops.begin(), desktops.end(), [](const QByteArray& desktop) {
        return desktop.compare("GNOME", Qt::CaseInsensitive) == 0;
    });
    return gnome ? QByteArrayLiteral("xcb;wayland") : QByteArray();
}

SessionPlatform::SessionPlatform() {
    const QByteArray platform =
        platformForSession({qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                            qgetenv("XDG_CURRENT_DESKTOP"), qgetenv("DISPLAY")});
    if (platform.isEmpty()) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", platform);
    m_set = true;
}

SessionPlatform::~SessionPlatform() {
    end();
}

void SessionPlatform::end() {
    if (!m_set) {
        return;
    }
    // It was unset or empty before, and nothing started from here needs it.
    qunsetenv("QT_QPA_PLATFORM");
    // A later end(), the destructor's included, then leaves the variable alone, even if it was set
    // again since.
    m_set = false;
}
