#include "reportview.hpp"

#include "drawnwhole.hpp"
#include "isolation.hpp"
#include "lowmemory.hpp"
#include "pastedtext.hpp"
#include "reportlayout.hpp"
#include "reporttext.hpp"
#include "rtfwriter.hpp"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>

#include <cstddef>
#include <memory>
#include <new>

namespace {

// What the view takes for each character pasted, at its peak: the text, its step to undo and its
// layout (a pasted text of 8.7 million characters peaked at 67 MB), with room to spare.
constexpr std::size_t pasteRoomPerCharacter = 12;

// What the view's own copy takes for each character: a document of its own, the plain text and
// the HTML, as text and as bytes, with room to spare.
constexpr std::size_t copyRoomPerCharacter = 24;

} // namespace

ReportView::ReportView(QWidget* parent)
    : QPlainTextEdit(parent) {
    auto* report = new QTextDocument(this);
    report->setDocumentLayout(new ReportLayout(report));
    report->documentLayout()->setPaintDevice(viewport());
    report->setDefaultFont(font());
    setDocument(report);
}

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
    QTextOption option = document()->defaultTextOption();
    if (option.tabs() != tabs || option.textDirection() != Qt::LeftToRight) {
        option.setTabs(tabs);
        option.setTextDirection(Qt::LeftToRight);
        document()->setDefaultTextOption(option);
    }
    // The stops and the direction go on the empty view first, so that every block the text adds
    // inherits them. One edit, so that the layout hears of the change once, not field by field.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setBlockFormat(format);
    insertIsolated(cursor, text);
    cursor.endEditBlock();
    document()->clearUndoRedoStacks();
}

void ReportView::paintEvent(QPaintEvent* event) {
    auto* layout = qobject_cast<ReportLayout*>(document()->documentLayout());
    if (layout != nullptr) {
        layout->forgetSelectedFields();
    }
    QPlainTextEdit::paintEvent(event);
    if (layout != nullptr) {
        QPainter painter(viewport());
        layout->drawSelectedFields(&painter);
    }
}

void ReportView::resizeEvent(QResizeEvent* event) {
    // The base relays the document out when the width changes; told of the height alone, it only
    // sets the scroll bars' ranges.
    QResizeEvent sameWidth(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QPlainTextEdit::resizeEvent(&sameWidth);
}

QByteArray ReportView::toRtf() const {
    return documentToRtf(*document(), font(), logicalDpiX());
}

QMimeData* ReportView::createMimeDataFromSelection() const {
    try {
        const QTextCursor selected = textCursor();
        if (!hasRoomFor(copyRoomPerCharacter *
                        static_cast<std::size_t>(expandedLength(selected)))) {
            return new QMimeData;
        }
        QTextDocument copy;
        copy.setUndoRedoEnabled(false);
        QTextCursor(&copy).insertFragment(selected.selection());
        removeMarks(copy);
        expandWholeFields(copy);
        const QTextDocumentFragment selection(&copy);
        // Plain text and HTML, what pages, chats and word processors read; Qt's own copy adds
        // Markdown and ODF, which no reader of a report needs and which took as much again.
        auto data = std::make_unique<QMimeData>();
        data->setText(reportTextOf(selection));
        data->setHtml(selection.toHtml());
        return data.release();
    } catch (const std::bad_alloc&) {
        // Nothing copied, as for To Clipboard short of memory.
        return new QMimeData;
    }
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
    // Short of room, nothing goes in: Qt's document is left broken by running out halfway, and
    // its layout, running out, draws the text as nothing.
    if (!hasRoomFor(pasteRoomPerCharacter * static_cast<std::size_t>(text->size()))) {
        return;
    }
    // In as a report goes in, so that a pasted report lines up as a generated one; one step to
    // undo.
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    try {
        insertIsolated(cursor, *text);
    } catch (const std::bad_alloc&) {
        // What went in goes again, so that the view is as it was.
        cursor.endEditBlock();
        document()->undo();
        return;
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
