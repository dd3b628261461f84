#pragma once

#include <QTextEdit>

class QMimeData;

// The report view. Its document isolates names that could reorder their lines with marks of its
// own; a copy or a drag carries the report's text without them. Pasted and dropped content comes
// in as its plain text alone, whatever else the clipboard or the drag offers: QTextEdit imports
// Markdown that comes first even with rich text turned off, and a Markdown image makes the view
// read whatever file it names. A text longer than the longest report, in characters or in lines,
// is declined and the view stays as it was; one that fits goes in as a report does.
class ReportView : public QTextEdit {
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
