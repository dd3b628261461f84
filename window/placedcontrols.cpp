/*
 * Makes the window's captions and command buttons: each is created through place() and then given
 * its text and the settings its kind shares.
 */
#include "placedcontrols.hpp"

#include "colours.hpp"
#include "enterpresses.hpp"
#include "fonts.hpp"

#include <QLabel>
#include <QPushButton>

namespace controls {

QLabel* caption(QWidget* parent, const char* name, const QString& text, const QPoint& at) {
    auto* label = place<QLabel>(parent, name, QRect(at, QSize()));
    label->setText(text);
    label->setFont(decorativeFont(true));
    fixColours(label, {{QPalette::WindowText, Qt::black}});
    // The label was placed without a size; text and font both decide it, so they come first.
    label->adjustSize();
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* pushButton = place<QPushButton>(parent, name, geometry);
    pushButton->setText(text);
    pushButton->setAutoDefault(false);
    pushButton->installEventFilter(new EnterPresses(pushButton));
    return pushButton;
}

} // namespace controls
