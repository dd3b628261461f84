#include "startupmessages.hpp"

#include <QGuiApplication>
#include <QMessageLogContext>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

StartupMessages* activeMessages = nullptr;

} // namespace

StartupMessages::StartupMessages(std::function<void()> beforeExit)
    : m_beforeExit(std::move(beforeExit)) {
    activeMessages = this;
    m_holding = true;
    m_previous = qInstallMessageHandler(&StartupMessages::hold);
}

StartupMessages::~StartupMessages() {
    end();
    activeMessages = nullptr;
}

void StartupMessages::end() {
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (!m_holding) {
            return;
        }
        m_holding = false;
    }
    qInstallMessageHandler(m_previous);
    passOn();
}

void StartupMessages::passOn() {
    std::vector<Held> held;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        held.swap(m_held);
    }
    for (const Held& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        m_previous(message.type, context, message.text);
    }
}

void StartupMessages::hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartupMessages& self = *activeMessages;
    if (type != QtFatalMsg) {
        std::unique_lock<std::mutex> guard(self.m_lock);
        if (self.m_holding) {
            self.m_held.push_back({type, QByteArray(context.category), text});
            return;
        }
        // Another thread's message, come while end() put the handler back.
        guard.unlock();
        self.m_previous(type, context, text);
        return;
    }
    // Qt names the platform once one has started; a fatal message before that is Qt giving up
    // for want of one. _Exit, because the half-made application must run no destructors.
    if (QGuiApplication::platformName().isEmpty()) {
        self.m_beforeExit();
        std::fputs("burgmaker: no display to show the window on\n", stderr);
        std::_Exit(1);
    }
    // Any other fatal message goes out with what came before it, and Qt aborts as it would.
    self.passOn();
    self.m_previous(type, context, text);
}
