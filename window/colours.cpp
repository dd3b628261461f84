/*
 * Edits a copy of the widget's palette and sets it back once.
 */
#include "colours.hpp"

#include <QWidget>

void fixColours(QWidget* widget,
                std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours) {
    QPalette palette = widget->palette();
    for (const auto& [role, colour] : colours) {
        // With no colour group given, the role changes for active, inactive and disabled alike.
        palette.setColor(role, colour);
    }
    widget->setPalette(palette);
}
