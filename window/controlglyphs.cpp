#include "controlglyphs.hpp"

#include <QChar>
#include <QFont>

bool holdsControls(QStringView field) {
    for (const QChar c : field) {
        if (c.category() == QChar::Other_Control && c != u'\t') {
            return true;
        }
    }
    return false;
}

QTextCharFormat controlsShown(QTextCharFormat format) {
    format.setFontStyleStrategy(QFont::NoFontMerging);
    return format;
}
