#pragma once

#include <QLatin1String>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The window's controls are made by these few helpers; their short names stay apart from Qt's
// and the window's own under this namespace.
namespace controls {

// A control made on its parent under its object name, at its designed place and size.
template <typename Widget>
Widget* place(QWidget* parent, const char* name, const QRect& geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// A caption in the window's bold face and black, sized to its text.
QLabel* caption(QWidget* parent, const char* name, const QString& text, const QPoint& at);

// A command button that is never the window's default, and that Return and Enter press when it
// has the focus (enterpresses.hpp).
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry);

} // namespace controls
