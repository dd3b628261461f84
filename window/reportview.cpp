#include "reportview.hpp"

#include "isolation.hpp"
#include "pastedtext.hpp"
#include "reporttext.hpp"
#include "rtfwriter.hpp"

#include <QBuffer>
#include <QList>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextOption>

void ReportView::clearReport() {
    // Text removed through a cursor stays in the document's buffer for as long as undo is on,
    // its stacks cleared or not: every report shown would stay. Cleared, the document gives it
    // all back; the first paragraph's format, which holds the stops, goes in again.
    const QTextBlockFormat stops = document()->firstBlock().blockFormat();
    document()->clear();
    QTextCursor(document()).setBlockFormat(stops);
    document()->clearUndoRedoStacks();
}

void ReportView::showReport(std::string_view report, const std::vector<double>& tabStopsInInches) {
    const QString text = reportToText(report);
    QList<QTextOption::Tab> tabs;
    for (const double inches : tabStopsInInches) {
        tabs.append(QTextOption::Tab(inches * logicalDpiX(), QTextOption::LeftTab));
    }
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    // The report's columns run left to right whatever the names hold; left to itself, a line
    // would take its direction from its first letter, a right-to-left name's.
    format.setLayoutDirection(Qt::LeftToRight);
    // The stops and the direction go on the empty view first, so that every block the text adds
    // inherits them.
    QTextCursor cursor(document());
    cursor.setBlockFormat(format);
    insertIsolated(cursor, text);
    document()->clearUndoRedoStacks();
}

QByteArray ReportView::toRtf() const {
    return documentToRtf(*document(), font(), logicalDpiX());
}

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
