#pragma once

#include <QObject>

class QEvent;

// On the desktops users come from, Return and Enter press the button that has the focus. No
// button is the window's default, so from any other control they press nothing. A held key
// presses once, as Space does. Installed as an event filter on each button.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
