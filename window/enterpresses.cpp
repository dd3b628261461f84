/*
 * Turns an unmodified Return or Enter press into a click and consumes it, autorepeats included.
 */
#include "enterpresses.hpp"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

bool EnterPresses::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that one is masked out.
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter) {
        return QObject::eventFilter(watched, event);
    }
    if (!key->isAutoRepeat()) {
        // The cast is unchecked: watched must be a QAbstractButton.
        static_cast<QAbstractButton*>(watched)->click();
    }
    return true;
}
