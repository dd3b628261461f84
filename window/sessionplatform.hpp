#pragma once

#include <QByteArray>

// What a session's variables say about where the window shows.
struct SessionVariables {
    QByteArray requestedPlatform; // QT_QPA_PLATFORM
    QByteArray sessionType;       // XDG_SESSION_TYPE
    QByteArray currentDesktop;    // XDG_CURRENT_DESKTOP, a colon-separated list
    QByteArray display;           // DISPLAY
};

// The platforms the window asks Qt for in this session, or nothing to leave Qt its own choice.
// GNOME's Wayland compositor draws no title bars for Wayland clients, so Qt would draw its own,
// with buttons that minimise and maximise the fixed-size window, and a Wayland client cannot
// place itself: there the window goes through XWayland, where mutter frames it as on X11, with
// a close button only, and it centres itself. Wayland stays the fallback should XWayland fail.
// A platform the user asked for wins, and so does every other session.
QByteArray platformForSession(const SessionVariables& session);

// While one of these lives, QT_QPA_PLATFORM names the platforms that platformForSession chooses
// for this process's session; end() puts the variable back as it was. Construct it before the
// QApplication and end it right after, so that only Qt's choice sees it.
class SessionPlatform {
public:
    SessionPlatform();
    ~SessionPlatform();
    SessionPlatform(const SessionPlatform&) = delete;
    SessionPlatform& operator=(const SessionPlatform&) = delete;

    void end();

private:
    bool m_set = false;
};
