/*
 * Builds fonts from family lists, where Qt turns to the second name if the first is not installed.
 */
#include "fonts.hpp"

#include <QStringList>

QFont decorativeFont(bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Papyrus ICG"), QStringLiteral("Accanthis ADF Std")});
    font.setPointSizeF(14.25);
    font.setBold(bold);
    return font;
}

QFont reportFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(8.25);
    return font;
}
