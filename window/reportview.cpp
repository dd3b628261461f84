#include "reportview.hpp"

#include <QMimeData>
#include <QTextCursor>

bool ReportView::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void ReportView::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}
