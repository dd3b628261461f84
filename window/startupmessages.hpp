#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <mutex>
#include <vector>

// Where there is no display to show the window on (a console, ssh without X forwarding, a
// service, or a platform asked for whose server is not there), Qt prints several lines of its
// own and aborts. While one of these lives, Qt's messages are held back: should Qt then give up
// for want of a platform, the program calls beforeExit, prints one line of its own in place of
// them all and exits with status 1. end(), once the QApplication exists, hands the messages it
// held to the handler there was before, in their order. Only one may live at a time.
class StartupMessages {
public:
    explicit StartupMessages(std::function<void()> beforeExit);
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    void end();

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void passOn();

    std::function<void()> m_beforeExit;
    QtMessageHandler m_previous = nullptr;
    std::mutex m_lock;
    std::vector<Held> m_held;
    bool m_holding = false;
};
