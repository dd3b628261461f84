#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>
#include <utility>

class QWidget;

// A theme chooses its text colours for its own backgrounds. Where the window fixes a background,
// whatever the theme, the text on it is fixed too: black, which reads on those backgrounds where
// a theme's own text colour, chosen for its own, may not.
void fixColours(QWidget* widget,
                std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours);
