#include "reportview.hpp"

#include "isolation.hpp"
#include "pastedtext.hpp"
#include "reporttext.hpp"

#include <QBuffer>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>

QMimeData* ReportView::createMimeDataFromSelection() const {
    QTextDocument copy;
    copy.setUndoRedoEnabled(false);
    QTextCursor(&copy).insertFragment(textCursor().selection());
    removeMarks(copy);
    const QTextDocumentFragment selection(&copy);
    // The forms that Qt's own copy offers, in its order.
    auto* data = new QMimeData;
    data->setText(reportTextOf(selection));
    data->setHtml(selection.toHtml());
    data->setData(QStringLiteral("text/markdown"), selection.toMarkdown().toUtf8());
    QBuffer odf;
    QTextDocumentWriter(&odf, "ODF").write(selection);
    data->setData(QStringLiteral("application/vnd.oasis.opendocument.text"), odf.data());
    return data;
}

bool ReportView::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void ReportView::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        return;
    }
    const auto text = pastedText(*source);
    if (!text) {
        return;
    }
    // In as a report goes in, so that a pasted report lines up as a generated one; one step to
    // undo.
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    insertIsolated(cursor, *text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
