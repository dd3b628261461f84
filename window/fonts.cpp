#include "fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The families of a list that this system has, in its order, or the whole list when it has none
// of them. A family the system lacks costs a font request a sort of every installed font for
// its substitutes, even when a later family of the list is there; the database's list of
// families is read at start-up anyway. Looked up by name alone: asking for a family's alias
// costs a match of its own.
QStringList installedOf(const QStringList& families) {
    const QStringList known = QFontDatabase::families();
    QStringList installed;
    for (const QString& family : families) {
        if (known.contains(family, Qt::CaseInsensitive)) {
            installed.append(family);
        }
    }
    return installed.isEmpty() ? families : installed;
}

} // namespace

QFont decorativeFont(bool bold) {
    static const QStringList families =
        installedOf({QStringLiteral("Papyrus ICG"), QStringLiteral("Accanthis ADF Std")});
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(14.25);
    font.setBold(bold);
    return font;
}

QFont reportFont() {
    static const QStringList families =
        installedOf({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(8.25);
    return font;
}
